#include <gtest/gtest.h>

#include "tools/levels/ContactSheet.h"

namespace levels {
namespace {

PackSource Source(const char* text) {
    PackSource pack;
    std::string error;
    EXPECT_TRUE(ParsePackSource(text, pack, error)) << error;
    return pack;
}

uint32_t Pixel(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// One row per pack, as wide as the longest pack; each board centred in its tile at the largest
// cell that fits; a picture that line logic leaves open is framed in red.
TEST(ContactSheetTest, LaysOutOneRowPerPackAndMarksUnsolvedPictures) {
    std::vector<PackSource> packs = {Source("Bar\n##\nDot\n#.\n.#\nFull\n#\n"),
                                     Source("Open\n#.\n.#\n")};
    RgbaImage sheet = ContactSheet(packs);
    const int step = kSheetTile + kSheetMargin;
    EXPECT_EQ(sheet.width, kSheetMargin + 3 * step);
    EXPECT_EQ(sheet.height, kSheetMargin + 2 * step);

    const uint32_t ink = 0x2e3a59ff;
    const uint32_t empty = 0xefe5cfff;
    const uint32_t red = 0xe5675aff;
    const int cell = (kSheetTile - 2 * kSheetMargin) / 2;
    const int left = kSheetMargin + (kSheetTile - 2 * cell) / 2;
    // "Bar": a 2 x 1 board, both cells filled, centred vertically.
    const int barTop = kSheetMargin + (kSheetTile - cell) / 2;
    EXPECT_EQ(Pixel(sheet, left + 1, barTop + 1), ink);
    EXPECT_EQ(Pixel(sheet, left + cell + 1, barTop + 1), ink);
    EXPECT_NE(Pixel(sheet, left + 1, barTop - 2), ink);
    // "Dot" (the first pack's second picture) is a diagonal that has two solutions.
    const int dotX = kSheetMargin + step;
    const int top = kSheetMargin + (kSheetTile - 2 * cell) / 2;
    EXPECT_EQ(Pixel(sheet, dotX + 1, kSheetMargin + 1), red);
    EXPECT_EQ(Pixel(sheet, dotX + left - kSheetMargin + 1, top + 1), ink);
    EXPECT_EQ(Pixel(sheet, dotX + left - kSheetMargin + cell + 1, top + 1), empty);
    // "Full" solves: no frame.
    EXPECT_NE(Pixel(sheet, kSheetMargin + 2 * step + 1, kSheetMargin + 1), red);
    // The second pack starts the second row.
    EXPECT_EQ(Pixel(sheet, kSheetMargin + 1, kSheetMargin + step + 1), red);
}

}  // namespace
}  // namespace levels
