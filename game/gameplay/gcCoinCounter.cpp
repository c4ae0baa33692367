/*
 * Loads a text style and a point, then draws the coin value there, staying silent until a load has
 * fully succeeded.
 */
#include "game/gameplay/gcCoinCounter.h"

#include <cstdio>

#include "engine/graphics/ZC_FONT.h"

bool gcCoinCounter::Load(const pugi::xml_node& element, const ZAR::ZC_FONT_LIBRARY* fonts) {
    // Cleared first and set only at the end, so a failed reload also stops the drawing that an
    // earlier load had allowed.
    loaded = false;
    style = ZAR::ZS_TEXT_STYLE();
    if (!style.Load(element, fonts)) {
        std::fprintf(stderr, "\"sunime\": \"fntName\" must name a font of the fonts list\n");
        return false;
    }
    const pugi::xml_attribute pos = element.attribute("pos");
    if (!pos) {
        std::fprintf(stderr, "\"sunime\": \"pos\" is required\n");
        return false;
    }
    position.Parse(pos.as_string());
    loaded = true;
    return true;
}

void gcCoinCounter::Draw() const {
    if (!loaded || !style.font) return;
    ZAR::ZC_FONT& font = *style.font;
    // The style only points to the font, so the alignment is restored for its other users.
    const int32_t savedAlignment = font.alignment;
    font.color = style.color;
    font.alignment = style.alignment;
    font.DrawFormat(static_cast<float>(position.x), static_cast<float>(position.y), L"%i",
                    {static_cast<int>(value)});
    font.alignment = savedAlignment;
}
