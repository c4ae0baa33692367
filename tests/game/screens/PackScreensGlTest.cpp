// Headless frames of the menu screens from the shipped files, as the player sees them
// (test-output/screens_*.png): the pack screen with open, locked and active packs and its
// purchase question, the level screen with won and unplayed levels, the tutorial pack screen
// and the trophy screen with earned and closed trophies; the texts measured against the room
// they have, and nothing of the screens or the bars under the side bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_Trophy.h"
#include "tests/game/screens/ScreenScene.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"

namespace {

using screens_testing::ShippedGameScene;
using testkit::CountNear;

constexpr uint32_t kInk = 0xff2e3a59;
constexpr uint32_t kPaper = 0xfffbf6ea;
constexpr uint32_t kGold = 0xfff4b942;
constexpr uint32_t kTeal = 0xff2fa39a;
constexpr uint32_t kGray = 0xffb9bcc6;
// The grids' centre: right of the side bar, which the screens leave free.
constexpr int kGridX = 568;
// The side bar (x 14 to 120, y 90 to 754) and 8 pixels around it.
constexpr int kStripRight = 128, kStripTop = 82;

ZAR::ZC_GUI_WLABEL* Label(const ZAR::ZC_GUI_OBJECT* root, int32_t id) {
    return dynamic_cast<ZAR::ZC_GUI_WLABEL*>(root->FindById(id));
}

int Width(const ZAR::ZC_GUI_WLABEL* label) {
    return label ? static_cast<int>(label->font.MeasureLine(label->Text())) : -1;
}

class PackScreensGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        scene = std::make_unique<ShippedGameScene>();
    }
    void TearDown() override {
        scene.reset();
        GlTestFixture::TearDown();
    }
    // The shown windows, at rest, drawn from the bottom up.
    testkit::FrameImage Draw(const std::string& name) {
        scene->Frames(12);
        BeginFrame(0xff444444);
        scene->Windows().Render();
        testkit::FrameImage frame = CaptureFrame(name);
        EndFrame();
        return frame;
    }
    ZCPack& Pack(int32_t group, size_t index) { return scene->Pack(group, index); }
    // The shown windows but the side bar, against the background alone: within the side bar's
    // strip nothing else may draw (it would lie under the bar, or touch it).
    void ExpectNothingUnderTheSideBar() {
        ASSERT_TRUE(scene->IsActive("Sidebar"));
        const auto frameOf = [this](bool everything) {
            BeginFrame(0xff444444);
            const auto& shown = scene->Windows().ActiveWindows();
            for (size_t i = shown.size(); i-- > 0;)
                if (everything ? shown[i]->name != "Sidebar" : shown[i]->name == "Back")
                    shown[i]->Render();
            testkit::FrameImage frame = testkit::ReadFrame(*device);
            EndFrame();
            return frame;
        };
        const testkit::FrameImage screens = frameOf(true), back = frameOf(false);
        int drawn = 0;
        for (int y = kStripTop; y < 768; ++y)
            for (int x = 0; x < kStripRight; ++x)
                if (testkit::ColourDistance(screens.Argb(x, y), back.Argb(x, y)) > 8) ++drawn;
        EXPECT_EQ(drawn, 0) << "pixels under the side bar";
    }
    // The title on its ribbon, in paper on teal at the top.
    void ExpectTitle(const testkit::FrameImage& frame) {
        EXPECT_GT(CountNear(frame, 300, 30, 724, 80, kTeal, 30), 8000) << "the ribbon";
        EXPECT_GT(CountNear(frame, 330, 30, 694, 80, kPaper, 30), 300) << "the title's letters";
    }
    // The stars' legend at the bottom: ink-soft words and gold stars on its paper card.
    void ExpectLegend(const testkit::FrameImage& frame) {
        EXPECT_GT(CountNear(frame, 232, 728, 792, 760, kGold, 40), 200);
        EXPECT_GT(CountNear(frame, 232, 728, 792, 760, 0xff56627f, 50), 150);
        // Each group's words end well before the next group's stars and inside the card.
        const ZAR::ZC_GUI_OBJECT* legend = scene->Windows().FindWindow("Stars")->Root();
        const int32_t groups[][2] = {{8, 5}, {9, 7}, {10, 0}};
        for (const auto& [word, nextStar] : groups) {
            const ZAR::ZC_GUI_WLABEL* label = Label(legend, word);
            ASSERT_NE(label, nullptr);
            const float end = label->transform.posX + static_cast<float>(Width(label));
            const float limit = nextStar
                                    ? legend->FindById(nextStar)->transform.posX - 10.0f - 16.0f
                                    : 280.0f - 12.0f;
            EXPECT_LT(end, limit) << word;
        }
    }

    // The page buttons at 156 and 980 beside a grid whose middle is at y: the previous one gray
    // on the first page, the next one teal.
    void ExpectPageButtons(const testkit::FrameImage& frame, int y) {
        EXPECT_GT(CountNear(frame, 952, y - 28, 1008, y + 28, kTeal, 40), 300) << "next";
        EXPECT_EQ(CountNear(frame, 128, y - 28, 184, y + 28, kTeal, 40), 0) << "previous";
        EXPECT_GT(CountNear(frame, 128, y - 28, 184, y + 28, kGray, 30), 300) << "previous";
    }

    testkit::InputScope input;
    std::unique_ptr<ShippedGameScene> scene;
};

}  // namespace

TEST_F(PackScreensGlTest, ThePackScreenWithOpenLockedAndActivePacks) {
    scene->CloseEverything();
    for (size_t i : {0u, 1u}) {
        Pack(0, i).SetOpen(true);
        for (int level = 0; level < 12 - 7 * static_cast<int>(i); ++level)
            Pack(0, i).Levels()[level]->properties.SetUnsigned("stars", 1 + level % 3);
    }
    scene->Game().StartGame();
    const testkit::FrameImage frame = Draw("screens_packs");
    ExpectTitle(frame);
    ExpectLegend(frame);

    // Three packs by two, 240 by 220 and 16 and 24 apart, centred 34 below the middle.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = kGridX + (i % 3 - 1) * 256, y = 384 + 34 + (i / 3 == 0 ? -122 : 122);
        EXPECT_GT(CountNear(frame, x - 100, y - 100, x + 100, y - 72, kInk, 40), 60) << "title";
        EXPECT_GT(CountNear(frame, x - 40, y + 82, x + 40, y + 100, i < 2 ? kInk : 0xff56627f, 60),
                  20)
            << "the stars earned or needed";
    }
    // The marker's gold ring on the second pack only.
    const int top = 384 + 34 - 122 - 110;
    EXPECT_GT(CountNear(frame, kGridX - 120, top, kGridX + 120, top + 6, kGold, 40), 100);
    EXPECT_EQ(CountNear(frame, kGridX - 376, top, kGridX - 136, top + 6, kGold, 40), 0);
    // Two pages: the indicator's buttons beside the grid, the next one teal, the previous one
    // gray on the first page.
    ExpectPageButtons(frame, 418);
    ExpectNothingUnderTheSideBar();
}

TEST_F(PackScreensGlTest, ThePurchaseQuestionOverThePackScreen) {
    scene->Game().StartGame();
    scene->Frames(12);
    auto* packs = scene->Screen<gcWindow_Pack>("Packs");
    packs->OnItemClicked(&Pack(0, 4));
    const testkit::FrameImage frame = Draw("screens_pack_buy");
    auto* question = dynamic_cast<ZAR::ZCWindow_Confirm*>(
        scene->Windows().FindActiveWindow(gcWindow_Pack::kBuyQuestion));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Label()->Text(), L"Open it now for 600 coins?");
    EXPECT_LT(Width(question->Label()), 560 - 48);
    EXPECT_LE(testkit::ColourDistance(frame.Argb(300, 380), kPaper), 16) << "the panel";
}

TEST_F(PackScreensGlTest, TheLevelScreenWithWonAndUnplayedLevels) {
    scene->CloseEverything();
    ZCPack& pack = Pack(0, 0);
    pack.SetOpen(true);
    const uint32_t stars[] = {3, 2, 1, 3};
    for (int i = 0; i < 4; ++i) pack.Levels()[i]->ApplyProgress({true, stars[i], 10, 40.0f});
    pack.Levels()[4]->SetOpen(true);
    scene->Packs().SetCurrentPack(&pack);
    scene->Game().ShowLevels(true);
    const testkit::FrameImage frame = Draw("screens_levels");
    ExpectTitle(frame);
    ExpectLegend(frame);

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = kGridX + static_cast<int>((i % 4 - 1.5f) * 174);
        const int y = 384 + 40 + (i / 4 - 1) * 174;
        const int numberInk = CountNear(frame, x - 30, y - 32, x + 30, y + 4, kInk, 40);
        if (i >= 5) {
            EXPECT_EQ(numberInk, 0) << "no number on a closed level";
            continue;
        }
        EXPECT_GT(numberInk, 40);
        for (int k = 0; k < 3; ++k) {
            const int sx = x + (k - 1) * 38, sy = y + (k == 1 ? 44 : 38);
            const int gold = CountNear(frame, sx - 16, sy - 16, sx + 16, sy + 16, kGold, 40);
            if (i < 4 && k < static_cast<int>(stars[i]))
                EXPECT_GT(gold, 60) << "star " << k;
            else
                EXPECT_LT(gold, 10) << "star " << k;
        }
    }
    // The marker on the fifth level, the next to play.
    const int x5 = kGridX - static_cast<int>(1.5f * 174), y5 = 384 + 40;
    EXPECT_GT(CountNear(frame, x5 - 75, y5 - 75, x5 + 75, y5 - 69, kGold, 40), 100);
    ExpectNothingUnderTheSideBar();
}

TEST_F(PackScreensGlTest, TheTutorialPackScreen) {
    scene->Game().ShowTutorial();
    const testkit::FrameImage frame = Draw("screens_tutorial");
    ExpectTitle(frame);
    EXPECT_GT(CountNear(frame, 392, 110, 632, 136, 0xff56627f, 50), 100) << "the subtitle";
    // The one tutorial pack in the middle, its title in ink at the top of its cell.
    EXPECT_GT(CountNear(frame, 412, 424 - 100, 612, 424 - 72, kInk, 40), 60);
    auto* subtitle = Label(scene->Windows().FindWindow("Tutorial_Title")->Root(), 3);
    EXPECT_LT(Width(subtitle), 480);
    ExpectNothingUnderTheSideBar();
}

TEST_F(PackScreensGlTest, TheTrophyScreenWithEarnedAndClosedTrophies) {
    ZCTrophyList& list = scene->Runtime().trophyList;
    for (const char* name : {"achievements_txt_training01_name", "achievements_txt_pack_01_name",
                             "achievements_txt_intime01_name"})
        list.FindByName(name)->achieved = true;
    scene->Screen<gcWindow_Trophy>("Trophy")->Refresh();
    scene->Game().ShowTrophies();
    const testkit::FrameImage frame = Draw("screens_trophies");
    ExpectTitle(frame);
    ExpectLegend(frame);

    // Rows of 640 by 78, 10 apart, from 30 below the middle: the medal's gold rim in colour
    // when earned, gray when not.
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const int y = 384 + 30 + static_cast<int>((row - 2.5f) * 88) - 2;
        const int medal = kGridX - 276;
        const int gold = CountNear(frame, medal - 32, y - 32, medal + 32, y + 32, kGold, 40);
        if (row < 2)
            EXPECT_GT(gold, 150);
        else
            EXPECT_LT(gold, 20);
        EXPECT_GT(CountNear(frame, medal + 50, y - 28, medal + 360, y, kInk, 40), 60)
            << "the title";
    }
    ExpectPageButtons(frame, 414);
    ExpectNothingUnderTheSideBar();
    // Every text fits between the medal and the bonus pill.
    for (ZAR::ZCPagesItem* cell : scene->Screen<gcWindow_Trophy>("Trophy")->Grid().Items())
        for (int32_t id : {gcPagesItem_Trophy::kTitle, gcPagesItem_Trophy::kDescription}) {
            SCOPED_TRACE(cell->properties.GetString("trophy"));
            EXPECT_LT(Width(Label(cell->Root(), id)), 226 + 200);
        }
}

TEST_F(PackScreensGlTest, TheShopFromTheSideBarCoversItAndTheScreen) {
    scene->Game().StartGame();
    scene->Frames(12);
    scene->Windows().Show("Shop", false);
    const testkit::FrameImage frame = Draw("screens_shop");
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 100), kPaper), 16) << "the shop's panel";
    // The side bar lies under the shop's dim, like the screen beside it.
    EXPECT_GT(testkit::ColourDistance(frame.Argb(67, 744), kPaper), 40) << "the side bar";
}
