/*
 * Checks how a line of text is laid out with a bitmap font and drawn as a preview image.
 * KernedFont supplies a three-glyph font with one kerning pair, and Xs reduces a layout to its x
 * positions for easy comparison. The tests go from glyph placement, through replacement of
 * characters the font lacks, to the colours of single pixels.
 */
#include <gtest/gtest.h>

#include "tools/fontbake/TextPreview.h"

using namespace fontbake;

namespace {

BitmapFont KernedFont() {
    BitmapFont font;
    font.lineHeight = 10;
    font.base = 8;
    font.scaleW = 32;
    font.scaleH = 16;
    font.pageFile = "p.png";
    // The last three numbers are x offset, y offset and advance: A is drawn 1 right of the pen and
    // moves it by 6.
    font.glyphs = {
        {'?', 0, 0, 4, 8, 0, 0, 5}, {'A', 5, 0, 4, 8, 1, 0, 6}, {'B', 10, 0, 4, 8, 0, 1, 7}};
    font.kernings = {{'A', 'B', -2}};
    // Runs after glyphs and kernings are filled in; a later change to the glyphs needs it again.
    font.Index();
    return font;
}

std::vector<int> Xs(const std::vector<PlacedGlyph>& placed) {
    std::vector<int> xs;
    for (const PlacedGlyph& p : placed) xs.push_back(p.x);
    return xs;
}

}  // namespace

TEST(TextPreviewTest, AppliesKerningAsEachModeSays) {
    BitmapFont font = KernedFont();
    // A at 0 + 1; B at 6 - 2; the next A after B's advance (13, or 11 when the kerning carries).
    EXPECT_EQ(Xs(LayoutLine(font, U"ABA", KerningMode::Engine)), (std::vector<int>{1, 4, 14}));
    EXPECT_EQ(Xs(LayoutLine(font, U"ABA", KerningMode::Carried)), (std::vector<int>{1, 4, 12}));
    EXPECT_EQ(Xs(LayoutLine(font, U"ABA", KerningMode::None)), (std::vector<int>{1, 6, 14}));
    EXPECT_EQ(LayoutLine(font, U"AB")[1].y, 1);
}

TEST(TextPreviewTest, ShowsAMissingCharacterAsQuestionMark) {
    BitmapFont font = KernedFont();
    std::vector<PlacedGlyph> placed = LayoutLine(font, U"AЖB");
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].glyph->id, static_cast<uint32_t>('?'));
    EXPECT_EQ(LineAdvance(font, U"AЖB"), 6 + 5 + 7);

    font.glyphs.erase(font.glyphs.begin());  // no "?" either: the character is left out
    font.Index();
    EXPECT_EQ(LayoutLine(font, U"AЖB").size(), 2u);
}

TEST(TextPreviewTest, TintsTheWhitePageByCoverage) {
    BitmapFont font = KernedFont();
    // White with zero alpha: the coverage of a glyph is in the alpha channel alone.
    RgbaImage page(32, 16, 0xFFFFFF00u);
    page.At(5, 0)[3] = 255;  // top left texel of A's cell, fully covered
    page.At(6, 0)[3] = 128;
    PreviewLine line{&font, &page, U"A", 0xFF0000};
    RgbaImage image = RenderPreview({line}, 0x000000, 2);
    // The advance of A is 6 and the line height 10, each with a margin of 2 on both sides.
    EXPECT_EQ(image.width, 6 + 4);
    EXPECT_EQ(image.height, 10 + 4);
    // Margin 2 plus A's x offset of 1.
    const uint8_t* full = image.At(2 + 1, 2);
    EXPECT_EQ(full[0], 255);
    EXPECT_EQ(full[1], 0);
    EXPECT_EQ(full[3], 255);
    const uint8_t* half = image.At(2 + 2, 2);
    // Red at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for rounding.
    EXPECT_NEAR(half[0], 128, 1);
    EXPECT_EQ(image.At(0, 0)[0], 0);
}
