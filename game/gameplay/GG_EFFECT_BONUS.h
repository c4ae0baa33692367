#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/math/Transform.h"
#include "engine/math/Vector.h"

namespace ZAR {
class ZC_FONT_LIBRARY;
class ZC_STRING_TABLE;
}  // namespace ZAR

// How every bonus coin flies and how its text drifts: read by the template's load and carried
// by each copy.
struct BonusFlight {
    float speed = 0.0f;       // of the coin's flight
    float deflection = 0.0f;  // the flight's control point below the cell
    ZAR::ZS_VECTOR2 endPosition;
    float motionTime = 0.0f;  // of the text's drift and fade
    ZAR::ZS_VECTOR2 endOffset;
};

// The coin that flies from a revealed bonus cell to the coin counter, trailing particles, and
// turns into the amount won, which drifts and fades. The level keeps one template, read from
// the effects file's "bonus_effect", and launches a copy of it (own particles, animation and
// text) for every bonus cell.
class GG_EFFECT_BONUS {
public:
    GG_EFFECT_BONUS();

    // The coin animation is a copy of `coin`. Reads "speed", "deflection" and "endpos"; the
    // "font" child's text style (from the fonts), its "motion" ("time", "start", "endoffset")
    // and its "text" (a string-table key whose text must hold exactly one integer conversion;
    // any other text shows the number alone); the "particles_follow" emitter, which waits off
    // screen. Without "font" the style, motion and text stay as they were. False without an
    // element.
    bool Load(const pugi::xml_node& element, const ZAR::G_ANIMATION& coin,
              const ZAR::ZC_FONT_LIBRARY* fonts, const ZAR::ZC_STRING_TABLE* strings);

    // The trail starts at the coin.
    void StartFollow();
    // Shows the amount in place of the coin.
    void SetValue(int32_t amount);
    // The trail (born where the coin is) and the coin animation by the frame delta.
    void Update();
    // The text, or the trail (moved to the coin) and the coin. A text without a font draws
    // nothing.
    void Draw();
    void AcquireTextures();
    void ReleaseTextures();

    bool HasTrail() const { return hasTrail_; }

    ZAR::ZS_TEXT_STYLE textStyle;
    ZAR::G_ANIMATION coinAnimation;
    ZAR::G_PARTICLES followParticles;
    bool textMode = false;
    std::wstring text;  // the format until SetValue, then the amount
    ZAR::ZS_TRANSFORM3 textTransform;
    BonusFlight flight;

private:
    // The trail's emitter to the coin, once it has started.
    void FollowCoin();
    void LoadFont(const pugi::xml_node& font, const ZAR::ZC_FONT_LIBRARY* fonts,
                  const ZAR::ZC_STRING_TABLE* strings);

    bool hasTrail_ = false;
};
