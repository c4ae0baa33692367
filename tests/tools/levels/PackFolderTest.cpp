/*
 * Checks how a text source of pictures becomes a pack: first its settings, then the folder of
 * level files. Source parses the text and names the folder, PackSettingsFor fills in the values
 * the text leaves out, and WritePackFolder writes the levels and reports on each. The fixture
 * gives every writing test an empty resource folder, and its Write helper may be called repeatedly
 * to rewrite the same pack.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

#include "tools/levels/PackFolder.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

PackSource Source(const char* text) {
    PackSource pack;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(ParsePackSource(text, pack, error)) << error;
    // Set after parsing; the name is part of the output path and of the error messages.
    pack.folder = "pack_03";
    return pack;
}

TEST(PackFolderTest, SettingsGrowWithThePackNumberUnlessTheSourceSetsThem) {
    PackSettings settings;
    std::string error;
    ASSERT_TRUE(PackSettingsFor(Source("Dot\n#\n"), 3, false, settings, error)) << error;
    EXPECT_EQ(settings.title, "Pack 3");
    EXPECT_EQ(settings.background, "bg_pack_03.png");
    EXPECT_TRUE(settings.isLock);
    EXPECT_EQ(settings.price, 300u);
    EXPECT_EQ(settings.conditionToPass, 48);
    EXPECT_EQ(settings.icon, "Dot");

    // Reuses the settings object, so a price of 300 or a condition of 48 left from the first call
    // would show.
    ASSERT_TRUE(PackSettingsFor(Source("@title Farm\n@price 5\n@is_lock false\n"
                                       "@condition_to_pass 7\n@icon Bar\nDot\n#\nBar\n##\n"),
                                3, false, settings, error));
    EXPECT_EQ(settings.title, "Farm");
    EXPECT_FALSE(settings.isLock);
    EXPECT_EQ(settings.price, 5u);
    EXPECT_EQ(settings.conditionToPass, 7);
    EXPECT_EQ(settings.icon, "Bar");

    // Number 1 with the flag set gives an open pack that costs nothing.
    ASSERT_TRUE(PackSettingsFor(Source("Dot\n#\n"), 1, true, settings, error));
    EXPECT_FALSE(settings.isLock);
    EXPECT_EQ(settings.price, 0u);
}

// All four texts pass ParsePackSource, as Source checks; it is PackSettingsFor that refuses them.
// Three have a value of the wrong kind, and the last a key that is not known.
TEST(PackFolderTest, RefusesUnknownOrMalformedSettings) {
    for (const char* text : {"@price lots\nDot\n#\n", "@is_lock yes\nDot\n#\n",
                             "@condition_to_pass -3\nDot\n#\n", "@colour red\nDot\n#\n"}) {
        PackSettings settings;
        std::string error;
        EXPECT_FALSE(PackSettingsFor(Source(text), 1, false, settings, error)) << text;
        EXPECT_NE(error.find("unknown or malformed setting"), std::string::npos) << text;
    }
}

class PackFolderWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources_ = fs::path(LEVELS_TEST_TMP) / "PackFolderWriteTest" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Starts empty, so the files found later come from this test.
        fs::remove_all(resources_);
        fs::create_directories(resources_);
    }

    bool Write(const char* text, std::string& error) {
        // Leaves reports_ with the entries of the latest call, whose count the tests compare.
        reports_.clear();
        return WritePackFolder(resources_, Source(text), 1, false, LayoutMetrics{}, reports_,
                               error);
    }

    fs::path resources_;
    std::vector<PuzzleReport> reports_;
};

TEST_F(PackFolderWriteTest, WritesOneLayoutItemPerLevelAndDropsOldLevels) {
    std::string error;
    ASSERT_TRUE(Write("A\n##\n#.\nB\n#\nC\n.#\n##\n", error)) << error;
    // Writes the same folder again with one picture fewer; a leftover lvl03.xml would be a level
    // the pack no longer has.
    ASSERT_TRUE(Write("A\n##\n#.\nB\n#\n", error)) << error;
    fs::path folder = resources_ / "pack_03";
    EXPECT_TRUE(fs::exists(folder / "lvl01.xml"));
    EXPECT_TRUE(fs::exists(folder / "lvl02.xml"));
    EXPECT_FALSE(fs::exists(folder / "lvl03.xml"));
    pugi::xml_document pages;
    ASSERT_TRUE(pages.load_file((folder / "main" / "pages.xml").c_str()));
    size_t items = 0;
    for (pugi::xml_node item : pages.document_element().children("item")) {
        ++items;
        // A missing property gives an empty string in pugixml, so the comparison fails cleanly.
        EXPECT_STREQ(item.child("property")
                         .find_child_by_attribute("param", "key", "gui_star")
                         .attribute("value")
                         .value(),
                     "5");
    }
    EXPECT_EQ(items, 2u);
    // The next line indexes the second report, so the count must be right first.
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[1].file, "lvl02.xml");
}

TEST_F(PackFolderWriteTest, RefusesAPictureLineLogicCannotSolve) {
    std::string error;
    // One good picture does not save the pack. In the diagonal every row and column has the clue
    // 1, the opposite diagonal fits as well, and all four cells stay open.
    EXPECT_FALSE(Write("Fine\n#\nDiagonal\n#.\n.#\n", error));
    EXPECT_EQ(error, "pack_03: \"Diagonal\" is not uniquely line-solvable (4 cells left open)");
}

TEST_F(PackFolderWriteTest, RefusesAnIconThatNamesNoPicture) {
    std::string error;
    // An icon must be the name of a picture in the same source, and Sun is the one here.
    EXPECT_FALSE(Write("@icon Moon\nSun\n#\n", error));
    EXPECT_EQ(error, "pack_03: the icon names no picture: \"Moon\"");
}

}  // namespace
}  // namespace levels
