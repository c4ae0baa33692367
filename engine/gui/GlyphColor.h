#pragma once

#include <cstdint>

namespace ZAR {

class ZC_GUI_FONT;

// The colour with its alpha scaled by the widget alpha (AlphaByte of it over 255).
uint32_t ScaleColorAlpha(uint32_t argb, float widgetAlpha);
// Gives every vertex of the font's glyph quad the colour, its alpha scaled by the widget
// alpha; nothing for an empty font.
void SetGlyphColor(ZC_GUI_FONT* font, uint32_t argb, float widgetAlpha);

}  // namespace ZAR
