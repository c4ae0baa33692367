/*
 * Bakes real glyphs from DejaVu Sans and checks the page and the metrics that come out.
 * SansRequest prepares a request from a character set and a size, BakeFont fills a result with the
 * font, its page and the characters the face lacks, and the tests measure those against each
 * other. They compare positions and signs more than exact pixels, since the drawn shapes depend on
 * the face.
 */
#include <gtest/gtest.h>

#include "tests/tools/fontbake/TestDirs.h"
#include "tools/fontbake/CharacterSet.h"
#include "tools/fontbake/FontBaker.h"

using namespace fontbake;

namespace {

// A faulty character set is recorded as a failure here, but the request is still returned and the
// test goes on.
BakeRequest SansRequest(const std::string& chars, int size) {
    BakeRequest request;
    request.ttfPath = (fontbake_test::TtfDir() / "DejaVuSans.ttf").string();
    request.pixelSize = size;
    request.pageFile = "page.png";
    std::string error;
    EXPECT_TRUE(ParseCharacterSet(chars, request.codes, error)) << error;
    return request;
}

// The right and bottom ends lie outside the cell: x = 10 with width 8 covers 10 to 17. An empty
// cell therefore holds no pixel.
bool InsideSomeCell(const BitmapFont& font, int x, int y) {
    for (const BitmapGlyph& g : font.glyphs) {
        if (x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height) return true;
    }
    return false;
}

}  // namespace

TEST(FontBakerTest, BakesWhiteCoverageInsidePaddedCellsOnly) {
    BakeResult result;
    std::string error;
    ASSERT_TRUE(BakeFont(SansRequest("ascii,cyrillic", 24), result, error)) << error;
    const BitmapFont& font = result.font;
    EXPECT_TRUE(font.Check().empty());
    EXPECT_EQ(font.face, "DejaVu Sans");
    // The two sets do not overlap, so their counts simply add up.
    EXPECT_EQ(font.glyphs.size(), 95u + 96u);
    EXPECT_TRUE(result.missing.empty());
    EXPECT_EQ(result.page.width, font.scaleW);
    EXPECT_EQ(result.page.height, font.scaleH);
    EXPECT_GT(font.lineHeight, font.base);
    EXPECT_GT(font.base, 0);

    int inked = 0;
    for (int y = 0; y < result.page.height; ++y) {
        for (int x = 0; x < result.page.width; ++x) {
            const uint8_t* p = result.page.At(x, y);
            // The AND is 255 only when all three bytes are. It comes before the alpha test, so
            // clear pixels have to be white too, and a fatal check stops at the first bad pixel.
            ASSERT_EQ(p[0] & p[1] & p[2], 255) << "glyph pixels are white, tinted by the engine";
            if (p[3] == 0) continue;
            ++inked;
            ASSERT_TRUE(InsideSomeCell(font, x, y))
                << "coverage outside every cell at " << x << "," << y;
        }
    }
    EXPECT_GT(inked, 1000);

    // The padding row and column of each cell stay clear, so filtering never pulls in a neighbour.
    const BitmapGlyph* m = font.Find('M');
    ASSERT_NE(m, nullptr);
    for (int x = m->x; x < m->x + m->width; ++x) {
        EXPECT_EQ(result.page.At(x, m->y)[3], 0);
        EXPECT_EQ(result.page.At(x, m->y + m->height - 1)[3], 0);
    }
}

TEST(FontBakerTest, PlacesGlyphsOnTheBaselineWithTheFaceAdvances) {
    BakeResult result;
    std::string error;
    ASSERT_TRUE(BakeFont(SansRequest("ascii", 32), result, error)) << error;
    const BitmapFont& font = result.font;
    const BitmapGlyph* x = font.Find('x');
    const BitmapGlyph* h = font.Find('H');
    const BitmapGlyph* p = font.Find('p');
    const BitmapGlyph* space = font.Find(' ');
    ASSERT_TRUE(x && h && p && space);
    // Letters without descenders end on the baseline (their cell ends one padding pixel below).
    EXPECT_EQ(x->yoffset + x->height - 1, font.base);
    // Offsets count down from the top of the line, so yoffset + height is the edge below the cell.
    // Taking off the padding row gives the edge below the ink: a yoffset of 6 and a height of 25
    // mean a base of 30.
    EXPECT_EQ(h->yoffset + h->height - 1, font.base);
    EXPECT_GT(p->yoffset + p->height - 1, font.base + 4);
    // The taller letter starts higher up and so has the smaller offset.
    EXPECT_LT(h->yoffset, x->yoffset);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->xadvance, 5);
    EXPECT_GT(font.Find('W')->xadvance, font.Find('i')->xadvance);
}

TEST(FontBakerTest, ReadsKerningPairsBetweenBakedCharactersOnly) {
    BakeResult result;
    std::string error;
    ASSERT_TRUE(BakeFont(SansRequest("41-5A", 40), result, error)) << error;
    EXPECT_LT(result.font.Kerning('A', 'V'), 0);
    EXPECT_LT(result.font.Kerning('T', 'A'), 0);
    EXPECT_EQ(result.font.Kerning('H', 'H'), 0);
    for (const KerningPair& k : result.font.kernings) {
        // A pair of 0 would add nothing, as Kerning already answers 0 for pairs it does not hold.
        EXPECT_NE(k.amount, 0);
        EXPECT_TRUE(result.font.Find(k.first) && result.font.Find(k.second));
    }

    BakeRequest plain = SansRequest("41-5A", 40);
    plain.kerning = false;
    // The result still holds the pairs of the bake before, so this also shows that BakeFont clears
    // them.
    ASSERT_TRUE(BakeFont(plain, result, error)) << error;
    EXPECT_TRUE(result.font.kernings.empty());
}

TEST(FontBakerTest, ReportsCharactersTheFaceLacksAndBakesTheRest) {
    BakeRequest request = SansRequest("41,10FFFD", 20);
    BakeResult result;
    std::string error;
    // A character the face lacks is no error at this level. BakeAll is stricter and fails on it.
    ASSERT_TRUE(BakeFont(request, result, error)) << error;
    EXPECT_EQ(result.missing, std::vector<char32_t>{0x10FFFD});
    ASSERT_EQ(result.font.glyphs.size(), 1u);
    EXPECT_EQ(result.font.glyphs[0].id, 'A');
}

// Each request is sound but for one point, so the refusal can be put down to that point.
TEST(FontBakerTest, RefusesBadRequests) {
    BakeResult result;
    std::string error;
    BakeRequest noFile = SansRequest("ascii", 20);
    noFile.ttfPath = "/nonexistent/none.ttf";
    EXPECT_FALSE(BakeFont(noFile, result, error));
    BakeRequest noSize = SansRequest("ascii", 20);
    noSize.pixelSize = 0;
    EXPECT_FALSE(BakeFont(noSize, result, error));
    // Here no character at all can be drawn, unlike the test above, where one of two was enough.
    BakeRequest nothingFound = SansRequest("10FFFD", 20);
    EXPECT_FALSE(BakeFont(nothingFound, result, error));
    BakeRequest tooSmall = SansRequest("ascii", 60);
    tooSmall.maxPageSide = 128;
    EXPECT_FALSE(BakeFont(tooSmall, result, error));
    // Only this word of the message is pinned, so the rest may be reworded.
    EXPECT_NE(error.find("fit"), std::string::npos);
}
