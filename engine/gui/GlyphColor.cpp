/*
 * Fades glyph colours by changing only their alpha byte.
 */
#include "engine/gui/GlyphColor.h"

#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_QUAD.h"
#include "engine/gui/ZC_GUI_OBJECT.h"

namespace ZAR {

uint32_t ScaleColorAlpha(uint32_t argb, float widgetAlpha) {
    // Alpha 128 with an AlphaByte of 128 gives 128 * 128 / 255, cut to 64.
    const uint32_t a = (argb >> 24) * AlphaByte(widgetAlpha) / 255u;
    return (argb & 0x00FFFFFFu) | a << 24;
}

void SetGlyphColor(ZC_GUI_FONT* font, uint32_t argb, float widgetAlpha) {
    if (font && font->Quad()) font->Quad()->SetQuadColor(ScaleColorAlpha(argb, widgetAlpha));
}

}  // namespace ZAR
