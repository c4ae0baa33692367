/*
 * Checks that a level file written by WriteLevelFile is read back unchanged by ReadLevelFile, and
 * that damaged files are refused with a precise message. The fixture writes one valid file before
 * each test, and Edit changes that file through its XML document. This way a rejection test starts
 * from a file known to be readable and spoils one thing in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>

#include "tools/levels/LevelFile.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder named after the running test keeps tests from touching each other's files.
        folder_ = fs::path(LEVELS_TEST_TMP) / "LevelFileTest" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left behind, so that no old file can make a test pass.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        picture_.name = "Arrow & <bow>";
        picture_.columns = 10;
        picture_.rows = 5;
        // Fills cells 0, 3, 6 and so on up to 48, 17 of the 50. Cell 0 being filled matters to the
        // check of the first element's type.
        for (int i = 0; i < 50; ++i) picture_.cells.push_back(i % 3 == 0);
        // A fatal failure in SetUp keeps the test body from running on a file that was never
        // written.
        ASSERT_TRUE(LayoutBoard(picture_, LayoutMetrics{}, layout_, error_)) << error_;
        file_ = folder_ / "lvl01.xml";
        ASSERT_TRUE(WriteLevelFile(file_, picture_, layout_, error_)) << error_;
    }

    // Rewrites the level file after changing its document.
    void Edit(const std::function<void(pugi::xml_node root)>& change) {
        pugi::xml_document document;
        // A failed ASSERT leaves this function only; the calling test carries on.
        ASSERT_TRUE(document.load_file(file_.c_str()));
        change(document.document_element());
        ASSERT_TRUE(document.save_file(file_.c_str()));
    }

    fs::path folder_;
    fs::path file_;
    // Kept with layout_ after writing, as the values the read level is compared with.
    Picture picture_;
    BoardLayout layout_;
    std::string error_;
};

TEST_F(LevelFileTest, ReadsBackWhatWasWritten) {
    LevelFile level;
    ASSERT_TRUE(ReadLevelFile(file_, level, error_)) << error_;
    EXPECT_EQ(level.title, picture_.name);
    EXPECT_EQ(level.columns, 10);
    EXPECT_EQ(level.rows, 5);
    EXPECT_EQ(level.cellWidth, layout_.cellSize);
    EXPECT_EQ(level.blockColumns, 5);
    EXPECT_EQ(level.shiftX, -2);
    EXPECT_EQ(level.positionX, static_cast<float>(layout_.positionX));
    EXPECT_EQ(level.bonuses, layout_.bonuses);
    EXPECT_EQ(level.picture.cells, picture_.cells);

    // Reads the raw XML as well, since a round trip alone would not notice a wrong name used by
    // both writer and reader.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file_.c_str()));
    pugi::xml_node settings = document.document_element().child("settings");
    // pugixml returns empty nodes and strings for what it does not find, so a missing sprite fails
    // the comparison instead of crashing.
    EXPECT_STREQ(settings.child("block").child_value("FILE"), kBlockTexture);
    EXPECT_STREQ(settings.child("block").child_value("HOT_SPOT"), "HS_UL");
    EXPECT_STREQ(settings.child("selection_no").child_value("FILE"), kSelectionCrossTexture);
    EXPECT_STREQ(
        document.document_element().child("gElements").first_child().attribute("type").value(),
        "100");
}

// Each row makes one change to a good file and expects the full message, so rewording an error in
// the reader means changing it here too. The rows tell a missing value from one that does not
// parse and from one out of range: "10" is not two integers, while "0 5" is, but no grid can have
// zero columns. Exactly one blank may separate the numbers.
TEST_F(LevelFileTest, RejectsMalformedFiles) {
    struct Case {
        const char* what;
        std::function<void(pugi::xml_node)> change;
        const char* error;
    } cases[] = {
        {"no elSize", [](pugi::xml_node r) { r.child("settings").remove_attribute("elSize"); },
         "settings has no \"elSize\""},
        {"one number",
         [](pugi::xml_node r) { r.child("settings").attribute("grid").set_value("10"); },
         "\"grid\" is not two integers: \"10\""},
        {"double blank",
         [](pugi::xml_node r) { r.child("settings").attribute("block").set_value("5  5"); },
         "\"block\" is not two integers: \"5  5\""},
        {"zero grid",
         [](pugi::xml_node r) { r.child("settings").attribute("grid").set_value("0 5"); },
         "\"grid\" out of range: \"0 5\""},
        {"bad position",
         [](pugi::xml_node r) { r.child("settings").attribute("position").set_value("1 x"); },
         "\"position\" is not two numbers: \"1 x\""},
        {"no bonuses", [](pugi::xml_node r) { r.child("settings").remove_attribute("bonuses"); },
         "settings has no \"bonuses\""},
        {"negative bonuses",
         [](pugi::xml_node r) { r.child("settings").attribute("bonuses").set_value("-1"); },
         "\"bonuses\" is not a count: \"-1\""},
        {"no sprite", [](pugi::xml_node r) { r.child("settings").remove_child("selection_yes"); },
         "settings has no sprite \"selection_yes\""},
        {"no settings", [](pugi::xml_node r) { r.remove_child("settings"); }, "no \"settings\""},
        {"no cells", [](pugi::xml_node r) { r.remove_child("gElements"); }, "no \"gElements\""},
        {"cell missing",
         [](pugi::xml_node r) {
             pugi::xml_node cells = r.child("gElements");
             // Leaves 49 of the 10 x 5 = 50 cells.
             cells.remove_child(cells.last_child());
         },
         "\"gElements\" holds 49 cells, the grid needs 50"},
        {"cell too many",
         [](pugi::xml_node r) {
             // The type 101 is valid, so the count of 51 is the one thing wrong.
             r.child("gElements").append_child("element").append_attribute("type") = 101;
         },
         "\"gElements\" holds more than 50 cells"},
        {"wrong type",
         [](pugi::xml_node r) {
             r.child("gElements").first_child().attribute("type").set_value("102");
         },
         "cell 0 has no type 100 or 101"},
    };
    // Edit saves over file_, so an untouched copy is kept to start each row from.
    fs::path good = folder_ / "good.xml";
    fs::copy_file(file_, good);
    for (const Case& c : cases) {
        // Without overwrite_existing, copy_file fails because file_ is already there.
        fs::copy_file(good, file_, fs::copy_options::overwrite_existing);
        Edit(c.change);
        LevelFile level;
        // A fresh string per row, so a message from the row before cannot match by chance.
        std::string error;
        EXPECT_FALSE(ReadLevelFile(file_, level, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST_F(LevelFileTest, RejectsTextThatIsNotXml) {
    {
        // The inner block closes the stream, which puts the text on disk before it is read.
        std::ofstream out(file_, std::ios::trunc);
        out << "<level><settings>";
    }
    LevelFile level;
    EXPECT_FALSE(ReadLevelFile(file_, level, error_));
    EXPECT_NE(error_.find("not readable XML"), std::string::npos);
    // A file that does not exist is refused too; its message is left unchecked.
    EXPECT_FALSE(ReadLevelFile(folder_ / "missing.xml", level, error_));
}

}  // namespace
}  // namespace levels
