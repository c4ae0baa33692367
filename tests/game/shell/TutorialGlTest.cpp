// Headless frames of the shipped tutorial over its levels, and of the loading screen while a
// splash fades.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/ZC_GUI_IMAGE.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/game/shell/ShippedTutorial.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/TestRepository.h"

using namespace tutorial_testing;

namespace {

constexpr uint32_t kCoral = 0xffe5675a;
constexpr uint32_t kGold = 0xfff4b942;
constexpr uint32_t kPaper = 0xfffbf6ea;

class TutorialGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        tutorial = std::make_unique<ShippedTutorial>();
        ASSERT_TRUE(tutorial->screen.Ready());
    }
    void TearDown() override {
        tutorial.reset();
        GlTestFixture::TearDown();
    }
    // The level with its step on screen, shown to its end.
    void ShowStep(int level, int index) {
        ASSERT_TRUE(tutorial->Load(level));
        tutorial->manager.ShowStep(ShippedTutorial::Name(level), index);
        tutorial->Frames(45);
    }
    testkit::FrameImage Capture(const std::string& name) {
        BeginFrame(0xff444444);
        tutorial->Draw();
        return CaptureFrame(name);
    }

    std::unique_ptr<ShippedTutorial> tutorial;
};

// Filling the second row of the mug: its cells ring in gold, the arrow points at the row, the
// panel below the board says what to do; two cells are filled already.
TEST_F(TutorialGlTest, AStepThatAsksForARow) {
    ShowStep(1, 1);
    tutorial->Stroke({0, 1}, {1, 1}, GEElement::Square);
    const testkit::FrameImage frame = Capture("tutorial_lvl01_fill_row");
    EXPECT_EQ(tutorial->manager.CurrentStep()->name, "Tutorial_1_2");
    // The panel's paper under its text, the arrow's gold right of the row.
    EXPECT_GT(testkit::CountNear(frame, 200, 600, 680, 700, kPaper), 20000);
    EXPECT_GT(testkit::CountNear(frame, 550, 360, 600, 400, kGold), 200);
    EndFrame();
}

// A filled cell where the row is empty: the move is taken back and the bar flashes.
TEST_F(TutorialGlTest, AWrongMoveIsTakenBackWithTheBar) {
    ShowStep(2, 0);
    tutorial->Stroke({1, 2}, {1, 2}, GEElement::Square);
    EXPECT_FALSE(tutorial->screen.board.CellAt(1, 2)->opened) << "taken back";
    const ZAR::ZC_GUI_IMAGE* bar = tutorial->manager.CurrentStep()->errorImage;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->visible);
    const testkit::FrameImage frame = Capture("tutorial_lvl02_wrong_move");
    EXPECT_GT(testkit::CountNear(frame, 150, 700, 730, 735, kCoral), 5000);
    EndFrame();
}

// The hint step of the last level: the arrow points at the bulb of the controls strip.
TEST_F(TutorialGlTest, TheHintStepPointsAtTheBulb) {
    ShowStep(5, 0);
    const testkit::FrameImage frame = Capture("tutorial_lvl05_hint");
    EXPECT_GT(testkit::CountNear(frame, 836, 395, 898, 445, kGold), 300);
    EndFrame();
}

// The loading screen as shipped, 0.2 s into the first splash's fade: the second splash shows
// through it, over the paper panel, above the logo and the animation.
class LoadingScreenGlTest : public testkit::GlTestFixture {};

TEST_F(LoadingScreenGlTest, MidSplash) {
    testkit::ShippedRepository resources;
    for (const char* folder : {"data/share/main/other", "data/share/main/loading"})
        ASSERT_EQ(resources.Mount(folder), 1) << folder;
    gcLoaderScreen screen(nullptr, nullptr);
    ASSERT_EQ(screen.splashes.size(), 2u);
    ASSERT_TRUE(screen.backPanel.HasRealTexture());
    screen.AcquireTextures();
    testkit::FrameDeltaScope delta(0.05f);
    screen.Start();
    for (int i = 0; i < 36; ++i) screen.Update();
    const uint32_t alpha = screen.splashes[0]->vertices[0].color >> 24;
    EXPECT_GT(alpha, 40u);
    EXPECT_LT(alpha, 215u);
    BeginFrame(0xff444444);
    screen.Draw();
    const testkit::FrameImage frame = CaptureFrame("loading_screen_mid_splash");
    // Paper all round the splash: the panel covers the whole game area.
    EXPECT_GT(testkit::CountNear(frame, 0, 0, 1024, 100, kPaper), 90000);
    EndFrame();
    // Every splash gone: the background, the logo and the animation while the loader works.
    for (int i = 0; i < 60; ++i) screen.Update();
    BeginFrame(0xff444444);
    screen.Draw();
    CaptureFrame("loading_screen_waiting");
    EndFrame();
    screen.ReleaseTextures();
}

}  // namespace
