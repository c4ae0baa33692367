/*
 * Loads and runs the bonus coin effect, which is in one of two modes: a coin with an optional
 * particle trail, or a text. Load fills the template, StartFollow sets the trail going, and
 * SetValue switches Draw over to the text. The coin's transform is the one source of position, and
 * the trail is moved to it again and again. The flight values are only read and kept here; moving
 * the coin and the text is left to the user of the effect.
 */
#include "game/gameplay/GG_EFFECT_BONUS.h"

#include <cstdio>

#include "engine/graphics/ZC_FONT.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/text/Utf8.h"
#include "engine/text/WideFormat.h"
#include "game/gameplay/DataValues.h"

namespace {

constexpr const char* kWhere = "bonus_effect";
constexpr const wchar_t* kNumberAlone = L"%d";
// Both coordinates of the place where the trail's emitter waits until StartFollow.
constexpr float kOffScreen = -500.0f;
constexpr size_t kTextCapacity = 500;

// The text of a string-table key as a format of one integer; the number alone otherwise.
std::wstring AmountFormat(const std::string& key, const ZAR::ZC_STRING_TABLE* strings) {
    // Without a string table the key itself serves as the format.
    const std::wstring format = strings ? strings->LookupWide(key) : ZAR::Utf8ToWide(key);
    const std::wstring conversions = ZAR::FormatConversions(format);
    // SetValue passes exactly one integer, so a text such as "%s" or "%d/%d" would ask for an
    // argument that is not there.
    if (conversions == L"d" || conversions == L"i") return format;
    std::fprintf(stderr,
                 "%s: the text of \"%s\" is not a format with one integer conversion; the "
                 "amount is shown alone\n",
                 kWhere, key.c_str());
    return kNumberAlone;
}

}  // namespace

GG_EFFECT_BONUS::GG_EFFECT_BONUS() {
    textStyle.color = 0xFFFFFFFF;
}

bool GG_EFFECT_BONUS::Load(const pugi::xml_node& element, const ZAR::G_ANIMATION& coin,
                           const ZAR::ZC_FONT_LIBRARY* fonts, const ZAR::ZC_STRING_TABLE* strings) {
    if (!element) return false;
    coinAnimation = coin;
    gameplay::ReadNumber(element, "speed", flight.speed, kWhere);
    gameplay::ReadNumber(element, "deflection", flight.deflection, kWhere);
    gameplay::ReadPoint(element, "endpos", flight.endPosition, kWhere);
    if (const pugi::xml_node font = element.child("font")) LoadFont(font, fonts, strings);
    // Starts from fresh particles, so nothing of an earlier load stays in the trail.
    followParticles = ZAR::G_PARTICLES();
    // The answer is kept because it decides whether the trail is started, updated and drawn.
    hasTrail_ = followParticles.Load(element.child("particles_follow"));
    followParticles.system.MoveArea(kOffScreen, kOffScreen);
    return true;
}

void GG_EFFECT_BONUS::LoadFont(const pugi::xml_node& font, const ZAR::ZC_FONT_LIBRARY* fonts,
                               const ZAR::ZC_STRING_TABLE* strings) {
    if (!textStyle.Load(font, fonts))
        std::fprintf(stderr, "%s: the font \"%s\" is not in the fonts list; no text is drawn\n",
                     kWhere, font.attribute("fntName").as_string());
    if (const pugi::xml_node motion = font.child("motion")) {
        // ReadNumber leaves its target alone when the attribute is missing, so a "motion" without
        // "time" gets 0 and not an earlier value. "start" and "endoffset" are not cleared this way
        // and keep what they had.
        flight.motionTime = 0.0f;
        gameplay::ReadNumber(motion, "time", flight.motionTime, kWhere);
        ZAR::ZS_VECTOR2 start;
        if (gameplay::ReadPoint(motion, "start", start, kWhere)) {
            textTransform.posX = start.x;
            textTransform.posY = start.y;
        }
        gameplay::ReadPoint(motion, "endoffset", flight.endOffset, kWhere);
    }
    if (const pugi::xml_node value = font.child("text"))
        text = AmountFormat(value.attribute("value").as_string(), strings);
}

void GG_EFFECT_BONUS::StartFollow() {
    if (!hasTrail_) return;
    // Moved before the start, so that the first particles are not born at the waiting place off
    // screen.
    followParticles.system.MoveArea(coinAnimation.transform->posX, coinAnimation.transform->posY);
    followParticles.system.Start();
}

void GG_EFFECT_BONUS::SetValue(int32_t amount) {
    wchar_t buffer[kTextCapacity];
    // The result replaces its own format: "+%d" with 50 becomes "+50". A copy therefore takes its
    // amount once; a further call would find no conversion left in the text.
    ZAR::FormatWide(buffer, kTextCapacity, text.c_str(), {amount});
    text = buffer;
    textMode = true;
}

void GG_EFFECT_BONUS::Update() {
    if (hasTrail_) {
        // The emitter moves first, so that particles born in this update appear at the coin.
        FollowCoin();
        followParticles.system.Update();
    }
    coinAnimation.Update();
}

void GG_EFFECT_BONUS::FollowCoin() {
    ZAR::ZC_PARTICLE_SYSTEM_EX& trail = followParticles.system;
    // An emitter that is not running stays where it is: off screen before StartFollow, at its last
    // place after it has stopped.
    if (trail.emitting)
        trail.MoveArea(coinAnimation.transform->posX, coinAnimation.transform->posY);
}

void GG_EFFECT_BONUS::Draw() {
    if (textMode) {
        ZAR::ZC_FONT* font = textStyle.font;
        if (!font) return;
        // The style only points at the font, and copies of the effect share that pointer. The
        // parent and the alignment are put back after drawing, so that other texts in this font
        // keep their place.
        ZAR::ZS_TRANSFORM3* const parent = font->transform.parent;
        const int32_t alignment = font->alignment;
        font->color = textStyle.color;
        font->alignment = textStyle.alignment;
        font->transform.parent = &textTransform;
        font->DrawText(0.0f, 0.0f, text);
        font->transform.parent = parent;
        font->alignment = alignment;
        return;
    }
    if (hasTrail_) {
        // Repeated here because the coin may have been moved since Update.
        FollowCoin();
        followParticles.system.Draw();
    }
    coinAnimation.Draw();
}

void GG_EFFECT_BONUS::AcquireTextures() {
    if (hasTrail_) followParticles.AcquireTexture();
    coinAnimation.AcquireTexture();
}

void GG_EFFECT_BONUS::ReleaseTextures() {
    followParticles.ReleaseTexture();
    coinAnimation.ReleaseTexture();
}
