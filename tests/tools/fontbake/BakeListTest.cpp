/*
 * Tests the bake list from its XML text to the files a bake leaves behind. WriteList stores a list
 * in a temporary folder and ReadBakeList parses it. In the second test BakeAll then draws the
 * fonts into an output folder, whose fonts list and descriptors are read back and compared with
 * what was asked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/fontbake/TestDirs.h"
#include "tools/fontbake/BakeList.h"

using namespace fontbake;

namespace {

// Each call replaces the same list.xml, so a folder holds one list at a time.
std::string WriteList(const testkit::TempDir& dir, const std::string& body) {
    std::string path = (dir.path() / "list.xml").string();
    std::ofstream(path) << body;
    return path;
}

}  // namespace

TEST(BakeListTest, RefusesListsThatWouldBakeWrongly) {
    testkit::TempDir dir("badlist");
    // Each list has one fault: no fonts, a wrong root, no name, size 0, a space in a name, a name
    // used twice, an unknown hinting, and a kerning value that is not accepted.
    const char* bodies[] = {
        "<bake/>",
        "<other><font name='a' ttf='x.ttf' size='10'/></other>",
        "<bake><font ttf='x.ttf' size='10'/></bake>",
        "<bake><font name='a' ttf='x.ttf' size='0'/></bake>",
        "<bake><font name='a b' ttf='x.ttf' size='10'/></bake>",
        "<bake><font name='a' ttf='x.ttf' size='10'/><font name='a' ttf='y.ttf' size='12'/></bake>",
        "<bake><font name='a' ttf='x.ttf' size='10' hinting='strong'/></bake>",
        "<bake><font name='a' ttf='x.ttf' size='10' kerning='yes'/></bake>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        BakeList list;
        // A fresh string per list, so that text in it can only come from this read.
        std::string error;
        EXPECT_FALSE(ReadBakeList(WriteList(dir, body), list, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(BakeListTest, BakesEveryFontAndListsItUnderTheFolder) {
    testkit::TempDir dir("bakeall");
    // The ttfDir named here holds no fonts, so the bake depends on the folder passed to BakeAll.
    std::string path =
        WriteList(dir,
                  "<bake folder='data/share/font' ttfDir='/nowhere'>"
                  "<font name='big' ttf='DejaVuSans-Bold.ttf' size='30' chars='ascii'/>"
                  "<font name='tiny' ttf='DejaVuSans.ttf' size='10' chars='digits'"
                  " hinting='full' kerning='off'/>"
                  "</bake>");
    BakeList list;
    std::string error;
    ASSERT_TRUE(ReadBakeList(path, list, error)) << error;
    ASSERT_EQ(list.fonts.size(), 2u);
    EXPECT_EQ(list.fonts[1].hinting, Hinting::Full);
    EXPECT_FALSE(list.fonts[1].kerning);

    std::string out = (dir.path() / "out").string();
    std::filesystem::create_directories(out);
    // Both files are there before the bake: the leftover font page must go, while a file that is
    // no font output must stay.
    std::ofstream(out + "/font_old.png") << "stale";
    std::ofstream(out + "/LICENSE.txt") << "kept";
    std::ostringstream log;
    ASSERT_TRUE(BakeAll(list, out, fontbake_test::TtfDir().string(), log, error)) << error;

    std::vector<FontsListEntry> entries;
    ASSERT_TRUE(ReadFontsList(out + "/fonts.xml", entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "big");
    // An entry is the folder and the file name with a space between. The folder is the one the
    // list names, not the temporary folder the files were written to.
    EXPECT_EQ(entries[0].texture, "data/share/font font_big.png");
    EXPECT_EQ(entries[0].xml, "data/share/font font_big.xml");
    BitmapFont tiny;
    ASSERT_TRUE(tiny.ReadXml(out + "/font_tiny.xml", error)) << error;
    EXPECT_EQ(tiny.glyphs.size(), 10u);
    EXPECT_EQ(tiny.pageFile, "font_tiny.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/font_tiny.png"));
    EXPECT_NE(log.str().find("tiny"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out + "/font_old.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "/LICENSE.txt"));

    // A face without a requested character fails the bake rather than shipping a gap.
    list.fonts[1].chars = "30-39,10FFFD";
    // Only the character set of one font has changed since the bake that worked, so the added code
    // 10FFFD must cause the failure.
    EXPECT_FALSE(BakeAll(list, out, fontbake_test::TtfDir().string(), log, error));
    EXPECT_NE(error.find("no glyph"), std::string::npos);
}
