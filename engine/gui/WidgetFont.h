#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ZAR {

class ZC_GUI_FONT;
struct ZS_TEXTURE;

// The small font of a widget, built from the "font" element of its description resource; an
// empty font (no glyphs), with one stderr line naming the widget, when the description is
// missing. No GL call: the repository parses the description, the texture is handed in.
std::unique_ptr<ZC_GUI_FONT> LoadWidgetFont(const std::string& descriptionName,
                                            ZS_TEXTURE* texture, const char* widgetKind,
                                            int32_t widgetId);

// The colour with its alpha scaled by the widget alpha (AlphaByte of it over 255).
uint32_t ScaleColorAlpha(uint32_t argb, float widgetAlpha);
// Gives every vertex of the font's glyph quad the colour, its alpha scaled by the widget
// alpha; nothing for an empty font.
void SetGlyphColor(ZC_GUI_FONT* font, uint32_t argb, float widgetAlpha);

}  // namespace ZAR
