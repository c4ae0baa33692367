/*
 * Builds a small resource tree with the real pack writer, damages it and compares the failures
 * that CheckResources reports. SetUp parses a source of two pictures and writes it as a pack and
 * as a tutorial, so an untouched tree holds four levels and passes. The tests then change files on
 * disk, and Failures checks the tree as it stands at that moment. Writing and checking share
 * metrics_, so both use the same layout measures. The last test needs no tree and sorts plain
 * names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

#include "tools/levels/LevelFile.h"
#include "tools/levels/ResourceCheck.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

// Plus becomes lvl01.xml with 9 filled cells and Frame becomes lvl02.xml with 16, a count the
// bonus test relies on.
const char* kSource =
    "@title Shapes\n"
    "Plus\n..#..\n..#..\n#####\n..#..\n..#..\n"
    "Frame\n#####\n#...#\n#...#\n#...#\n#####\n";

class ResourceCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder bears the name of the running test, so tests do not share files. It is
        // removed first, which also lets a test call SetUp again to get an undamaged tree.
        resources_ = fs::path(LEVELS_TEST_TMP) / "ResourceCheckTest" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(resources_);
        fs::create_directories(resources_ / "music");
        ASSERT_TRUE(ParsePackSource(kSource, pack_, error_)) << error_;
        pack_.folder = "pack_01";
        ASSERT_TRUE(WritePackFolder(resources_, pack_, 1, false, metrics_, reports_, error_))
            << error_;
        pack_.folder = "tutorial";
        ASSERT_TRUE(WritePackFolder(resources_, pack_, 1, true, metrics_, reports_, error_))
            << error_;
    }

    // Starts from an empty report on each call, so the list holds the failures of this pass alone.
    std::vector<std::string> Failures() {
        CheckReport report;
        CheckResources(resources_, metrics_, report);
        return report.failures;
    }

    fs::path resources_;
    PackSource pack_;
    LayoutMetrics metrics_;
    std::vector<PuzzleReport> reports_;
    std::string error_;
};

TEST_F(ResourceCheckTest, WrittenPacksPass) {
    CheckReport report;
    EXPECT_TRUE(CheckResources(resources_, metrics_, report));
    EXPECT_TRUE(report.failures.empty());
    // Two folders of two levels, in order of folder and then file, so index 3 is the last tutorial
    // level.
    ASSERT_EQ(report.puzzles.size(), 4u);
    EXPECT_EQ(report.puzzles[0].pack, "pack_01");
    EXPECT_EQ(report.puzzles[0].file, "lvl01.xml");
    EXPECT_EQ(report.puzzles[0].name, "Plus");
    EXPECT_EQ(report.puzzles[3].pack, "tutorial");
    EXPECT_EQ(reports_[1].name, "Frame");
    EXPECT_TRUE(fs::exists(resources_ / "pack_01" / "image" / "pack_01_icon.png"));

    pugi::xml_document settings;
    ASSERT_TRUE(settings.load_file((resources_ / "pack_01" / "main" / "pack.xml").c_str()));
    EXPECT_TRUE(settings.document_element()
                    .child("property")
                    .find_child_by_attribute("param", "key", "background"));
    EXPECT_TRUE(settings.document_element()
                    .child("property")
                    .find_child_by_attribute("param", "key", "condition_to_pass"));
}

TEST_F(ResourceCheckTest, FailsOnALevelThatLineLogicCannotSolve) {
    // Each row and column gets the clue 1, which the opposite diagonal fits just as well. No
    // single line settles a cell, so all 4 stay open.
    Picture diagonal;
    diagonal.name = "Diagonal";
    diagonal.columns = 2;
    diagonal.rows = 2;
    diagonal.cells = {true, false, false, true};
    BoardLayout layout;
    ASSERT_TRUE(LayoutBoard(diagonal, metrics_, layout, error_));
    // Overwrites lvl02.xml instead of adding a file, so the level count still matches pages.xml
    // and one failure remains.
    ASSERT_TRUE(WriteLevelFile(resources_ / "pack_01" / "lvl02.xml", diagonal, layout, error_));
    std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "pack_01/lvl02.xml: not uniquely solvable by line logic (4 cells left open)");
}

TEST_F(ResourceCheckTest, FailsOnLayoutAndLevelCountMismatch) {
    // The copy is a valid level in itself, so just the count is off.
    fs::copy_file(resources_ / "pack_01" / "lvl01.xml", resources_ / "pack_01" / "lvl03.xml");
    std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "pack_01/main/pages.xml: 2 items for 3 level files");
}

TEST_F(ResourceCheckTest, FailsOnMissingOrBrokenPackFiles) {
    fs::remove(resources_ / "tutorial" / "main" / "pack.xml");
    { std::ofstream(resources_ / "pack_01" / "notes.txt") << "not a level"; }
    std::vector<std::string> failures = Failures();
    // The stray notes.txt causes two of the three: it is counted as a level file despite its
    // extension, and it does not load as XML.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "pack_01/main/pages.xml: 2 items for 3 level files");
    // A search from position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(failures[1].rfind("pack_01/notes.txt: not readable XML", 0), 0u);
    EXPECT_EQ(failures[2], "tutorial/main/pack.xml: missing or not readable XML");
}

TEST_F(ResourceCheckTest, FailsOnABoardOffTheScreen) {
    pugi::xml_document document;
    fs::path file = resources_ / "pack_01" / "lvl01.xml";
    ASSERT_TRUE(document.load_file(file.c_str()));
    // With x at 1000, 24 pixels remain before the right edge at 1024.
    document.document_element().child("settings").attribute("position").set_value("1000 400");
    ASSERT_TRUE(document.save_file(file.c_str()));
    std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "pack_01/lvl01.xml: the board and its clue numbers do not fit the 1024x768 screen");
}

TEST_F(ResourceCheckTest, FailsOnMoreBonusesThanFilledCells) {
    pugi::xml_document document;
    fs::path file = resources_ / "tutorial" / "lvl02.xml";
    ASSERT_TRUE(document.load_file(file.c_str()));
    document.document_element().child("settings").attribute("bonuses").set_value("17");
    ASSERT_TRUE(document.save_file(file.c_str()));
    std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "tutorial/lvl02.xml: 17 bonuses for 16 filled cells");
}

// The readers' default colour is white, which does not read on the cells.
TEST_F(ResourceCheckTest, FailsOnALabelWithoutItsColour) {
    for (const char* file : {"pack.xml", "pages.xml"}) {
        SCOPED_TRACE(file);
        const fs::path path = resources_ / "pack_01" / "main" / file;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(path.c_str()));
        // Takes the first label with a colour, so a file with several labels still gives a single
        // failure.
        pugi::xml_node label = document.select_node("//WLABEL[@FONT_COLOR]").node();
        ASSERT_TRUE(label);
        label.remove_attribute("FONT_COLOR");
        ASSERT_TRUE(document.save_file(path.c_str()));
        const std::vector<std::string> failures = Failures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], std::string("pack_01/main/") + file + ": label " +
                                   label.attribute("ID").value() + " names no FONT_COLOR");
        // Restores the whole tree, so the fault in pack.xml is gone when pages.xml has its turn
        // and one failure is again the right count.
        SetUp();
    }
}

TEST(ResourceListingTest, SortsAsTheGameListsFolders) {
    // Letters compare without case first, and a tie puts the capital ahead: A, a, B, b. Plain byte
    // order would put B and Pack_01 before a.
    std::vector<std::string> names = {"b", "pack_02", "A", "Pack_01", "a", "B", "pack_01"};
    SortAsListed(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"A", "a", "B", "b", "Pack_01", "pack_01", "pack_02"}));
}

}  // namespace
}  // namespace levels
