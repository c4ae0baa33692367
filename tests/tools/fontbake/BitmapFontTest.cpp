/*
 * Tests the font descriptor on its own, with no font file or page image. SmallFont builds a valid
 * font of two glyphs and one kerning pair, which is written to XML and read back, or spoiled in
 * one place to see that Check notices. The last test gives the reader files that it must refuse.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/fontbake/TestDirs.h"
#include "tools/fontbake/BitmapFont.h"

using namespace fontbake;

namespace {

BitmapFont SmallFont() {
    BitmapFont font;
    font.face = "Test";
    font.size = 12;
    font.lineHeight = 14;
    font.base = 11;
    font.scaleW = 64;
    font.scaleH = 32;
    font.pageFile = "test.png";
    // The numbers are id, x, y, width, height, xoffset, yoffset and xadvance. B stands before A on
    // purpose, to show that glyphs get sorted.
    font.glyphs = {{'B', 10, 1, 8, 9, 0, 2, 8}, {'A', 1, 1, 8, 9, -1, -2, 7}};
    font.kernings = {{'A', 'B', -2}};
    // Must follow the glyphs and kernings. It sorts by id, so glyphs[1] is B from here on, which
    // the spoiled cases below count on.
    font.Index();
    return font;
}

}  // namespace

TEST(BitmapFontTest, WritesAndReadsBackTheDescriptor) {
    testkit::TempDir dir("descriptor");
    std::string path = (dir.path() / "f.xml").string();
    BitmapFont font = SmallFont();
    std::string error;
    ASSERT_TRUE(font.WriteXml(path, error)) << error;

    BitmapFont read;
    ASSERT_TRUE(read.ReadXml(path, error)) << error;
    EXPECT_EQ(read.face, "Test");
    EXPECT_EQ(read.lineHeight, 14);
    EXPECT_EQ(read.base, 11);
    EXPECT_EQ(read.scaleW, 64);
    EXPECT_EQ(read.scaleH, 32);
    EXPECT_EQ(read.pageFile, "test.png");
    ASSERT_EQ(read.glyphs.size(), 2u);
    EXPECT_EQ(read.glyphs[0].id, static_cast<uint32_t>('A'));  // ordered by id
    // Negative offsets must keep their sign on the way through the XML.
    EXPECT_EQ(read.Find('A')->xoffset, -1);
    EXPECT_EQ(read.Find('A')->yoffset, -2);
    EXPECT_EQ(read.Kerning('A', 'B'), -2);
    // A pair has a direction, and one that is not listed gives 0.
    EXPECT_EQ(read.Kerning('B', 'A'), 0);
    EXPECT_TRUE(read.Check().empty());
}

TEST(BitmapFontTest, CheckFindsWhatTheEngineWouldReadWrongly) {
    struct Case {
        const char* what;
        void (*spoil)(BitmapFont&);
    };
    // A covers columns 1 to 8 and B 10 to 17. Moving B to 60 makes it end at 68 on a page 64 wide,
    // and moving it to 5 puts it over A.
    const Case cases[] = {
        {"zero line height", [](BitmapFont& f) { f.lineHeight = 0; }},
        {"zero page width", [](BitmapFont& f) { f.scaleW = 0; }},
        {"no glyphs", [](BitmapFont& f) { f.glyphs.clear(); }},
        {"cell off the page", [](BitmapFont& f) { f.glyphs[1].x = 60; }},
        {"cells overlap", [](BitmapFont& f) { f.glyphs[1].x = 5; }},
        {"repeated id", [](BitmapFont& f) { f.glyphs[1].id = 'A'; }},
        {"kerning to a missing glyph",
         [](BitmapFont& f) {
             f.kernings.push_back({'A', 'Z', -1});
         }},
    };
    // The unspoiled font must pass first, or a failure below would prove nothing about the change
    // made.
    EXPECT_TRUE(SmallFont().Check().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font = SmallFont();
        c.spoil(font);
        EXPECT_FALSE(font.Check().empty());
    }
}

TEST(BitmapFontTest, ReadRefusesWhatIsNotADescriptor) {
    testkit::TempDir dir("notfont");
    std::string broken = (dir.path() / "broken.xml").string();
    std::string other = (dir.path() / "other.xml").string();
    // The first file is not well-formed XML, while the second is but has the wrong root element.
    std::ofstream(broken) << "<font><chars>";
    std::ofstream(other) << "<fonts/>";
    BitmapFont font;
    std::string error;
    EXPECT_FALSE(font.ReadXml(broken, error));
    EXPECT_FALSE(font.ReadXml(other, error));
    EXPECT_FALSE(font.ReadXml((dir.path() / "missing.xml").string(), error));
}
