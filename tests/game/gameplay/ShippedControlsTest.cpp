// The shipped files of the controls, the board frame and the reset feedback, through the
// game's readers, checked against the packs, the shop and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/game/gameplay/LevelScreen.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestFiles.h"

namespace level_testing {
namespace {

namespace fs = std::filesystem;

// Half of a two-digit row number's width, and of a column number's height (docs/data.md).
constexpr int kRowNumberHalf = 9;
constexpr int kColumnNumberHalf = 6;

// Stderr is captured around the constructor alone, since that is where the fonts, effects and
// controls are read. Any warning printed there fails the test, even if Ready is true.
TEST(ShippedControls, EveryControlLoadsWithoutAWord) {
    testkit::RecordingDevice device;
    testing::internal::CaptureStderr();
    LevelScreen screen;
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(screen.Ready());
    EXPECT_EQ(said, "");
    gcControlSet& controls = screen.controls;
    EXPECT_NE(controls.CheckMode()->CheckBox(), nullptr);
    EXPECT_NE(controls.Pause()->Button(), nullptr);
    EXPECT_NE(controls.Store()->Button(), nullptr);
    EXPECT_TRUE(controls.ResetSelection()->IsLoaded());
    // A level has to be loaded before the sprite checks, because the controls acquire their
    // textures in Load and not in the constructor.
    ASSERT_TRUE(screen.Load("pack_01", "lvl01.xml", 1, 3));
    // The count strip splits into its five pictures; the hint and the store share a place.
    const gcControl_ButtonHint& hint = *controls.Hint();
    ASSERT_TRUE(hint.CountSprite().HasRealTexture());
    // The strip's width must divide evenly by the column count, and one picture times that count
    // must give the full width back. A 100-pixel strip of 5 columns would need pictures 20 wide.
    EXPECT_EQ(hint.CountSprite().texture->width % gcControl_ButtonHint::kCountColumns, 0);
    EXPECT_EQ(hint.CountSprite().Width() * gcControl_ButtonHint::kCountColumns,
              float(hint.CountSprite().texture->width));
    EXPECT_EQ(controls.Store()->transform.posX, hint.transform.posX);
    EXPECT_EQ(controls.Store()->transform.posY, hint.transform.posY);
}

// One screen is reused for all levels; each Load releases the previous level's textures first. The
// walk takes the XML files of folders whose names start with "pack" or "tutorial".
TEST(ShippedControls, EveryLevelsFrameHoldsItsNumbers) {
    testkit::RecordingDevice device;
    LevelScreen screen;
    ASSERT_TRUE(screen.Ready());
    int levels = 0;
    for (const fs::directory_entry& pack : fs::directory_iterator(testkit::ShippedResources())) {
        const std::string name = pack.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so it works as a prefix
        // test.
        if (!pack.is_directory() || (name.rfind("pack", 0) != 0 && name.rfind("tutorial", 0) != 0))
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(pack.path())) {
            if (file.path().extension() != ".xml") continue;
            const std::string level = name + "/" + file.path().filename().string();
            ASSERT_TRUE(screen.Load(name, file.path().filename().string(), 1, 3)) << level;
            ++levels;
            const auto& rows = screen.board.clueNumbers.RowRuns();
            const auto& columns = screen.board.clueNumbers.ColumnRuns();
            for (size_t r = 0; r < rows.size(); ++r) {
                // The last run's slot lies farthest from the board. An empty row still has one
                // run, the 0, so the index never drops below 0.
                const int far = screen.board.leftPanel.Slot(int(r), int(rows[r].size()) - 1).x;
                // Distance from the board's corner to the number's centre, plus half its width,
                // must fit in the bar. With the corner at 300 and the slot at 215, that is 85 + 9
                // = 94, so a bar 94 thick just holds it.
                EXPECT_LE(int(screen.settings.cornerX) - far + kRowNumberHalf,
                          screen.ambient.leftBar.thickness)
                    << level << " row " << r;
            }
            for (size_t c = 0; c < columns.size(); ++c) {
                const int far = screen.board.topPanel.Slot(int(c), int(columns[c].size()) - 1).y;
                EXPECT_LE(int(screen.settings.cornerY) - far + kColumnNumberHalf,
                          screen.ambient.upperBar.thickness)
                    << level << " column " << c;
            }
            // The board and its border stay left of the controls strip.
            EXPECT_LE(screen.settings.cornerX + screen.settings.boardWidth + 8.0f,
                      screen.ambient.errorPanel.background.transform->posX)
                << level;
        }
    }
    // Without this count the test would pass when the folders hold no levels, as the loops would
    // check nothing.
    EXPECT_GT(levels, 90);
}

// Takes the largest value among the shop's "error" items and compares it with the panel's slots.
// The match is exact, so raising a tier without adding a slot fails, and so does a spare slot.
TEST(ShippedControls, TheErrorSlotsHoldEveryErrorTierOfTheShop) {
    testkit::RecordingDevice device;
    LevelScreen screen;
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Load("pack_01", "lvl01.xml", 1, 3));
    pugi::xml_document store;
    ASSERT_TRUE(
        store.load_file((testkit::ShippedResources() / "data/share/main/other/store.xml").c_str()));
    // Stays 0 if the query finds no item, which then fails against a panel that has slots.
    int most = 0;
    for (const pugi::xpath_node& tier : store.select_nodes("//item[@name='error']"))
        most = std::max(most, tier.node().attribute("value").as_int());
    EXPECT_EQ(most, screen.ambient.errorPanel.SlotCount());
}

// Follows the window from its XML to its texts: the name must equal the constant the reset button
// uses, the widgets must load silently, and each label's text must be a key in the string table.
TEST(ShippedControls, TheResetFeedbackWindowAndItsTexts) {
    testkit::RecordingDevice device;
    testkit::ShippedRepository resources;
    ASSERT_EQ(resources.Mount("data/share/main/windows"), 1);
    pugi::xml_document* window =
        ZAR::AcquireSceneXml("data/share/main/windows gp_feedback_reset.xml");
    ASSERT_NE(window, nullptr);
    const pugi::xml_node element = window->document_element();
    EXPECT_STREQ(element.attribute("_name").as_string(),
                 gcControl_ButtonResetSelection::kFeedbackWindow);
    EXPECT_STREQ(element.attribute("_type").as_string(), "G_WINDOW_SIMPLE");
    ZAR::ZC_GUI_SCENE scene;
    testing::internal::CaptureStderr();
    ZAR::LoadGuiScene(scene, element.child("GUI"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The document is released only after the scene is built, because element is a handle into it
    // and must not be used from here on.
    ZAR::ReleaseSceneXml(window);
    ZAR::ZC_STRING_TABLE strings;
    ASSERT_TRUE(testkit::LoadShippedStrings(strings));
    int labels = 0;
    // Ids 1 to 3 are tried and whatever is not a label is skipped; exactly two labels must remain.
    for (int id = 1; id <= 3; ++id)
        if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(scene.root->FindById(id))) {
            ++labels;
            const std::string key = ZAR::WideToUtf8(label->Text());
            // A lookup that hands back the key itself counts as a missing text.
            EXPECT_NE(strings.Lookup(key), key) << "no text for " << key;
        }
    EXPECT_EQ(labels, 2);
}

}  // namespace
}  // namespace level_testing
