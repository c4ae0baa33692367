#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "tests/game/gameplay/LevelFixtures.h"
#include "tests/game/gameplay/LevelScreen.h"
#include "tests/support/ShippedStrings.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"

namespace level_testing {
namespace {

// Whole level screens from the shipped files, drawn headless on real GL: the background, the
// frame with its clue bars, the board with numbers, the controls strip with the error markers
// and the coins.
class LevelScreenGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        screen = std::make_unique<LevelScreen>();
        ASSERT_TRUE(screen->Ready());
    }
    void TearDown() override {
        screen.reset();
        GlTestFixture::TearDown();
    }

    testkit::FrameImage Capture(const std::string& name) {
        BeginFrame(0xff444444);
        screen->Draw();
        return CaptureFrame(name);
    }

    // How far a pixel is from a colour, channel by channel.
    static int Distance(uint32_t a, uint32_t b) {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
        return most;
    }

    std::unique_ptr<LevelScreen> screen;
};

constexpr uint32_t kInk = 0xff2e3a59;
constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kCoral = 0xffe5675a;

TEST_F(LevelScreenGlTest, FiveByFive) {
    ASSERT_TRUE(screen->Load("pack_01", "lvl01.xml", 3, 3));
    screen->Play(2, 1);
    screen->ambient.SetCoins(12);
    const testkit::FrameImage frame = Capture("level_pack_01_lvl01");
    // The status card under the coins, the coral of a marker in the first error slot, ink at
    // the count's badge.
    EXPECT_LT(Distance(frame.Argb(1000, 92), kPaper), 24);
    const ZAR::ZS_VECTOR2 slot = screen->ambient.errorPanel.SlotPosition(0);
    EXPECT_LT(Distance(frame.Argb(int(slot.x) + 27, int(slot.y) + 18), kCoral), 40);
    EXPECT_LT(Distance(frame.Argb(968, 410), kInk), 40);
    EndFrame();
}

TEST_F(LevelScreenGlTest, FifteenByFifteenWithoutHints) {
    ASSERT_TRUE(screen->Load("pack_05", "lvl12.xml", 0, 4));
    screen->Play(4, 2);
    screen->ambient.SetCoins(87);
    // A stroke under way: the highlight follows it.
    ASSERT_TRUE(screen->board.BeginSelectionAt(GEElement::Square, {2, 9}, true));
    ASSERT_TRUE(screen->board.ExtendSelectionTo(GEElement::Square, {7, 9}, true));
    const testkit::FrameImage frame = Capture("level_pack_05_lvl12");
    EXPECT_EQ(screen->controls.Hint()->SlideState(), gcControl_ButtonHint::Slide::kOut);
    EndFrame();
}

TEST_F(LevelScreenGlTest, TwentyFiveByTwenty) {
    ASSERT_TRUE(screen->Load("pack_08", "lvl01.xml", 6, 6));
    screen->Play(6, 5);
    screen->ambient.SetCoins(345);
    screen->controls.ExecuteCommand({"check_mode", "tool", "false"});
    {
        testkit::FrameDeltaScope delta(1.0f / 30.0f);
        for (int i = 0; i < 30; ++i) screen->Update();
    }
    ASSERT_TRUE(screen->board.BeginSelectionAt(GEElement::Cross, {20, 12}, true));
    ASSERT_TRUE(screen->board.ExtendSelectionTo(GEElement::Cross, {20, 16}, true));
    const testkit::FrameImage frame = Capture("level_pack_08_lvl01");
    EXPECT_FALSE(screen->controls.IsFillTool());
    // The farthest clue numbers of the busiest row and column lie on their clue bars.
    size_t row = 0, column = 0;
    const auto& rows = screen->board.clueNumbers.RowRuns();
    const auto& columns = screen->board.clueNumbers.ColumnRuns();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() > rows[row].size()) row = r;
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].size() > columns[column].size()) column = c;
    const ZAR::ZS_VECTOR2i left = screen->board.leftPanel.Slot(int(row), int(rows[row].size()) - 1);
    const ZAR::ZS_VECTOR2i up =
        screen->board.topPanel.Slot(int(column), int(columns[column].size()) - 1);
    EXPECT_GT(left.x - 10, int(screen->settings.cornerX) - screen->ambient.leftBar.thickness);
    EXPECT_GT(up.y - 9, int(screen->settings.cornerY) - screen->ambient.upperBar.thickness);
    EXPECT_GE(up.y - 9, 0);
    EndFrame();
}

// The feedback of the reset button over a level: its window's widgets from the shipped
// description, placed as the window shows them, with the shipped texts.
TEST_F(LevelScreenGlTest, ResetFeedbackOverALevel) {
    ASSERT_TRUE(screen->Load("pack_04", "lvl09.xml", 2, 3));
    screen->Play(3, 0);
    testkit::ShippedRepository& resources = screen->resources;
    ASSERT_EQ(resources.Mount("data/share/main/windows"), 1);
    pugi::xml_document* window =
        ZAR::AcquireSceneXml("data/share/main/windows gp_feedback_reset.xml");
    ASSERT_NE(window, nullptr);
    const pugi::xml_node element = window->document_element();
    EXPECT_STREQ(element.attribute("_name").as_string(), "GP_FeedBack_Reset");
    ZAR::ZC_GUI_SCENE scene;
    ZAR::LoadGuiScene(scene, element.child("GUI"));
    ZAR::ReleaseSceneXml(window);
    ZAR::ZC_STRING_TABLE strings;
    ASSERT_TRUE(testkit::LoadShippedStrings(strings));
    ZAR::LocalizeLabels(scene.root.get(), &strings);
    ZAR::ZS_VECTOR2 at;
    at.Parse(element.attribute("_position").as_string());
    scene.root->transform.posX = at.x;
    scene.root->transform.posY = at.y;
    scene.LoadResources();
    BeginFrame(0xff444444);
    screen->Draw();
    scene.Draw();
    CaptureFrame("level_reset_feedback");
    EndFrame();
    scene.UnloadResources();
}

}  // namespace
}  // namespace level_testing
