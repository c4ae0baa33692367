/*
 * Shows how baked fonts look in running text. LayoutLine turns characters into cell positions, and
 * RenderPreview sizes a canvas with LineAdvance, lays each line out and blends its cells from the
 * font's page. Magnify is a separate last step on the finished picture.
 */
#include "tools/fontbake/TextPreview.h"

#include <algorithm>

namespace fontbake {

std::vector<PlacedGlyph> LayoutLine(const BitmapFont& font, const std::u32string& text,
                                    KerningMode mode) {
    std::vector<PlacedGlyph> placed;
    int pen = 0;
    // 0 means that no glyph has been placed yet, so the first one gets no kerning.
    uint32_t previous = 0;
    for (char32_t ch : text) {
        const BitmapGlyph* glyph = font.Find(static_cast<uint32_t>(ch));
        if (!glyph) glyph = font.Find('?');
        if (!glyph) continue;
        // Uses glyph->id rather than ch, so a substituted "?" is kerned as a "?".
        int kerning = previous && mode != KerningMode::None ? font.Kerning(previous, glyph->id) : 0;
        placed.push_back({glyph, pen + kerning + glyph->xoffset, glyph->yoffset});
        // With advances of 10 and a kerning of -2, the second glyph is drawn from pen 8 in both
        // kerned modes; the pen then stands at 20 for Engine and at 18 for Carried.
        pen += glyph->xadvance + (mode == KerningMode::Carried ? kerning : 0);
        previous = glyph->id;
    }
    return placed;
}

// Repeats LayoutLine's "?" fallback but leaves kerning out, which matches the pen in the Engine
// and None modes.
int LineAdvance(const BitmapFont& font, const std::u32string& text) {
    int pen = 0;
    for (char32_t ch : text) {
        const BitmapGlyph* glyph = font.Find(static_cast<uint32_t>(ch));
        if (!glyph) glyph = font.Find('?');
        if (glyph) pen += glyph->xadvance;
    }
    return pen;
}

// Each line's font and page must be non-null and belong together, since glyph cells are read
// straight from the page.
RgbaImage RenderPreview(const std::vector<PreviewLine>& lines, uint32_t background, int margin) {
    int width = 0;
    int height = 0;
    for (const PreviewLine& line : lines) {
        width = std::max(width, LineAdvance(*line.font, line.text));
        height += line.font->lineHeight;
    }
    // Appends an alpha of 0xFF to the 0xRRGGBB background: 0x444444 becomes 0x444444FF.
    RgbaImage image(width + 2 * margin, height + 2 * margin, (background << 8) | 0xFF);
    int top = margin;
    for (const PreviewLine& line : lines) {
        for (const PlacedGlyph& p : LayoutLine(*line.font, line.text, line.kerning)) {
            const BitmapGlyph& g = *p.glyph;
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    // At does not check bounds, so each cell has to lie within the page. Blend
                    // drops whatever falls outside the canvas, such as an overhang beyond the
                    // margin.
                    const uint8_t* texel = line.page->At(g.x + col, g.y + row);
                    // The page is white; its alpha is the coverage that the tint is drawn with.
                    image.Blend(margin + p.x + col, top + p.y + row, line.rgb, texel[3]);
                }
            }
        }
        top += line.font->lineHeight;
    }
    return image;
}

RgbaImage Magnify(const RgbaImage& image, int zoom) {
    RgbaImage out(image.width * zoom, image.height * zoom);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Integer division picks the nearest source pixel: at zoom 3, columns 6 to 8 all read
            // column 2. Nothing is smoothed, so single pixels stay visible.
            const uint8_t* src = image.At(x / zoom, y / zoom);
            std::copy(src, src + 4, out.At(x, y));
        }
    }
    return out;
}

}  // namespace fontbake
