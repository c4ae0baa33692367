/*
 * Checks PackRects, which places rectangles in the same vector it is given and reports the page
 * size through its last two arguments. IsPowerOfTwo and ExpectApartAndInside judge a finished
 * layout without expecting exact positions, so another valid arrangement also passes. The tests
 * cover a large seeded mix, a case whose best page is known, and inputs that exceed the size
 * limit.
 */
#include <gtest/gtest.h>

#include <random>

#include "tools/fontbake/PagePacker.h"

using fontbake::PackRect;
using fontbake::PackRects;

namespace {

// Zero needs the first test: 0 & -1 is 0 and would pass. 16 & 15 is 0, while 12 & 11 is 8.
bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Every rectangle inside the page, `spacing` pixels from the left and top edges and from the
// others (right and bottom edges included).
void ExpectApartAndInside(const std::vector<PackRect>& rects, int spacing, int w, int h) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const PackRect& a = rects[i];
        // Empty rectangles stay at 0,0, inside the spacing border, so the edge checks would fail
        // for them.
        if (a.width == 0 || a.height == 0) continue;
        EXPECT_GE(a.x, spacing);
        EXPECT_GE(a.y, spacing);
        EXPECT_LE(a.x + a.width + spacing, w);
        EXPECT_LE(a.y + a.height + spacing, h);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const PackRect& b = rects[j];
            if (b.width == 0 || b.height == 0) continue;
            // A gap along one axis is enough; rectangles that share a row may have the same y.
            bool apart = a.x + a.width + spacing <= b.x || b.x + b.width + spacing <= a.x ||
                         a.y + a.height + spacing <= b.y || b.y + b.height + spacing <= a.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j;
        }
    }
}

}  // namespace

TEST(PagePackerTest, PacksMixedGlyphCellsApartOnAPowerOfTwoPage) {
    // A fixed seed keeps the sizes the same from run to run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<PackRect> rects;
    long area = 0;
    for (int i = 0; i < 400; ++i) {
        PackRect r{side(random), side(random)};
        area += r.width * r.height;
        rects.push_back(r);
    }
    rects.push_back({0, 0});  // a blank glyph such as the space
    int w = 0;
    int h = 0;
    ASSERT_TRUE(PackRects(rects, 1, 2048, w, h));
    EXPECT_TRUE(IsPowerOfTwo(w));
    EXPECT_TRUE(IsPowerOfTwo(h));
    EXPECT_GE(w, h);
    EXPECT_LT(w * h, area * 4) << "the page should not be far larger than the glyphs";
    ExpectApartAndInside(rects, 1, w, h);
    EXPECT_EQ(rects.back().x, 0);
    EXPECT_EQ(rects.back().y, 0);
}

TEST(PagePackerTest, TakesTheSmallestPageThatHoldsTheCells) {
    // Three 7x7 cells with one pixel around each fit 32x16 but not 16x16.
    std::vector<PackRect> rects(3, PackRect{7, 7});
    int w = 0;
    int h = 0;
    ASSERT_TRUE(PackRects(rects, 1, 2048, w, h));
    EXPECT_EQ(w, 32);
    // Two cells side by side need 1 + 8 + 8 = 17 pixels, one too many for a width of 16.
    EXPECT_EQ(h, 16);
    ExpectApartAndInside(rects, 1, w, h);
}

TEST(PagePackerTest, FailsWhenTheCellsExceedTheLargestPage) {
    std::vector<PackRect> wide = {{300, 10}};
    std::vector<PackRect> many(100, PackRect{30, 30});
    int w = 0;
    int h = 0;
    EXPECT_FALSE(PackRects(wide, 1, 256, w, h));
    // The cells alone cover 100 * 900 = 90000 pixels, and a 256x256 page has 65536.
    EXPECT_FALSE(PackRects(many, 1, 256, w, h));
    EXPECT_TRUE(PackRects(many, 1, 512, w, h));
}
