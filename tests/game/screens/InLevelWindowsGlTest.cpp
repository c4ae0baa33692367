// The in-level windows and the menu bars over the shipped game, drawn headless as the player
// sees them (test-output/screen_*.png): the level intro and the pause menu over a level, the
// result window as it comes to rest and with one, two and three stars, the trophy pop-up and
// both bars with the lives' feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "game/shell/ZCLevel.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/screens/LoadedGame.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"

namespace {

using screen_testing::LoadedGame;

class InLevelWindowsGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        game = std::make_unique<LoadedGame>();
        ASSERT_TRUE(game->ready);
    }
    void TearDown() override {
        game.reset();
        GlTestFixture::TearDown();
    }
    // The game's own drawing: the level, then the windows from the bottom up.
    testkit::FrameImage Draw(const std::string& name) {
        BeginFrame(0xff444444);
        game->Game().Render();
        testkit::FrameImage frame = CaptureFrame(name);
        EndFrame();
        return frame;
    }
    // A level won after 83 s with that many wrong cells, its trophy pop-ups closed, its result
    // at rest.
    gcWindow_GameFinish& Win(int wrong) {
        EXPECT_TRUE(game->StartLevel("pack_01.lvl03"));
        game->Close("GP_Start");
        game->Frames(83, 1.0f);
        game->Solve(wrong);
        while (game->WaitFor("Trophy_Get") && !game->IsActive("GP_Finish")) game->Close("Trophy_Get");
        EXPECT_TRUE(game->WaitFor("GP_Finish"));
        return game->Window<gcWindow_GameFinish>("GP_Finish");
    }

    std::unique_ptr<LoadedGame> game;
};

}  // namespace

TEST_F(InLevelWindowsGlTest, TheLevelIntroOverItsLevel) {
    ASSERT_TRUE(game->StartLevel("pack_01.lvl07"));
    ASSERT_TRUE(game->IsActive("GP_Start"));
    Draw("screen_level_intro");
}

TEST_F(InLevelWindowsGlTest, ThePauseMenuOverALevel) {
    ASSERT_TRUE(game->StartLevel("pack_08.lvl01"));
    game->Close("GP_Start");
    game->Solve(0, 60);
    game->Game().ExecuteCommand("windows::open::GP_Menu");
    game->Settle();
    // The restart button's left end: teal while a life is left, gray without one.
    EXPECT_LE(testkit::ColourDistance(Draw("screen_pause_menu").Argb(400, 338), 0xff2fa39au), 16);
    game->Player().health.count = 0;
    game->Close("GP_Menu");
    game->Game().ExecuteCommand("windows::open::GP_Menu");
    game->Settle();
    EXPECT_LE(testkit::ColourDistance(Draw("screen_pause_menu_no_life").Argb(400, 338), 0xffb9bcc6u),
              16);
}

TEST_F(InLevelWindowsGlTest, TheResultWithItsStars) {
    for (int wrong : {0, 1, 2}) {
        SCOPED_TRACE(wrong);
        Win(wrong);
        game->Frames(40);  // every star has popped in
        const testkit::FrameImage frame =
            Draw("screen_result_" + std::to_string(3 - wrong) + "_stars");
        // Gold where a star has popped in, the empty slot's paper shade elsewhere.
        for (int k = 0; k < 3; ++k) {
            const uint32_t centre = frame.Argb(392 + 120 * k, 306);
            if (k < 3 - wrong)
                EXPECT_LE(testkit::ColourDistance(centre, 0xfffbd77eu), 24) << k;
            else
                EXPECT_LE(testkit::ColourDistance(centre, 0xffefe5cfu), 8) << k;
        }
        game->Close("GP_Finish");
    }
}

TEST_F(InLevelWindowsGlTest, TheResultAsItComesToRestAndATrophy) {
    ASSERT_TRUE(game->StartLevel("pack_01.lvl03"));
    game->Close("GP_Start");
    game->Solve(0);
    ASSERT_TRUE(game->WaitFor("Trophy_Get"));
    Draw("screen_trophy");
    game->Close("Trophy_Get");
    while (!game->IsActive("GP_Finish")) game->Frames(1);
    ASSERT_TRUE(game->WaitFor("GP_Finish"));
    Draw("screen_result_at_rest");
}

TEST_F(InLevelWindowsGlTest, TheBarsOverAMenuBackground) {
    ZAR::G_SPRITE backdrop("bg_pack_01.png");
    backdrop.SetHotSpot(0.0f, 0.0f, 0);
    backdrop.AcquireTexture();
    game->Game().LoseLife();
    game->Player().AddStat("money", 1250);
    for (ZCLevel* level : game->Runtime().packManager.GetGroup(0).front().Levels())
        level->Writable()->SetUnsigned("stars", 3);
    game->Game().ExecuteCommand("windows::open::Heart");
    game->Game().ExecuteCommand("windows::open::Sumie");
    game->Settle();
    game->Click("Heart", 3);
    game->Frames(12);
    BeginFrame(0xff444444);
    backdrop.Draw();
    game->Windows().Render();
    CaptureFrame("screen_bars");
    EndFrame();
}
