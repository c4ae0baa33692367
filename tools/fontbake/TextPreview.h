#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontbake/BitmapFont.h"
#include "tools/fontbake/RgbaImage.h"

namespace fontbake {

struct PlacedGlyph {
    const BitmapGlyph* glyph = nullptr;
    int x = 0;  // left of the cell, from the line's pen origin
    int y = 0;  // top of the cell, from the line's top
};

// How kerning is applied: as the engine's ZC_FONT does (it moves only the glyph it belongs to),
// carried on to the rest of the line (the usual BMFont reading), or not at all.
enum class KerningMode { Engine, Carried, None };

// Lays one line out: the pen advances by xadvance; a character without a glyph shows "?"
// (nothing when "?" is missing too).
std::vector<PlacedGlyph> LayoutLine(const BitmapFont& font, const std::u32string& text,
                                    KerningMode mode = KerningMode::Engine);
// The pen position after the line.
int LineAdvance(const BitmapFont& font, const std::u32string& text);

struct PreviewLine {
    const BitmapFont* font = nullptr;
    const RgbaImage* page = nullptr;
    std::u32string text;
    uint32_t rgb = 0xFFFFFF;  // tint of the white glyphs
    KerningMode kerning = KerningMode::Engine;
};

// Draws the lines one under another, each by its own font's line height, on an opaque background.
RgbaImage RenderPreview(const std::vector<PreviewLine>& lines, uint32_t background, int margin);
// Each pixel becomes a zoom x zoom block, to look at small sizes.
RgbaImage Magnify(const RgbaImage& image, int zoom);

}  // namespace fontbake
