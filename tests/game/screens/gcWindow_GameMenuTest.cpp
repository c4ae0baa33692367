// The pause menu over the shipped game: the restart button's lives test, the confirmations
// that cost a life (and a second one never), resume, the options and the shop.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/screens/LoadedGame.h"

namespace {

using screen_testing::LoadedGameTest;
using Confirm = ZAR::ZCWindow_Confirm;

class PauseMenuTest : public LoadedGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready);
        for (const char* name : {"Levels", "Level_Title", "Options", "Shop"}) game.AddStandIn(name);
    }
    // The level started, its intro closed, the menu shown and at rest.
    void OpenMenuIn(const std::string& level) {
        ASSERT_TRUE(game.StartLevel(level));
        // The intro holds the pause as well, so it has to go first for the pause to be the menu's
        // own.
        game.Close("GP_Start");
        OpenMenu();
    }
    void OpenMenu() {
        // Opened by command, as the game's own descriptions would, rather than by calling the
        // window directly.
        game.Game().ExecuteCommand("windows::open::GP_Menu");
        game.Settle();
        ASSERT_TRUE(game.IsActive("GP_Menu"));
    }
    // The menu's button, then the answer to the confirmation it showed.
    void Answer(int32_t button, const std::string& confirmation, int32_t answer) {
        game.Click("GP_Menu", button);
        game.Settle();
        ASSERT_TRUE(game.IsActive(confirmation));
        // Returns without settling, so that a test can look at what the answer does at once, such
        // as the life it costs, before the windows have finished moving.
        game.Click(confirmation, answer);
    }
    ZAR::ZC_GUI_BUTTON5* RestartButton() {
        return dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(
            game.Windows().FindWindow("GP_Menu")->Root()->FindById(gcWindow_GameMenu::kRestart));
    }
    int Lives() { return game.Player().health.count; }
    // Three wrong cells: the level is lost and its life paid.
    void LoseTheLevel() {
        // The life is taken by the loss itself, before any menu is opened. Tests that call this
        // should read Lives() beforehand.
        game.Solve(3, 3);
        ASSERT_TRUE(game.Game().Gameplay().IsEnded());
    }
};

}  // namespace

// The lives test applies only when the edition has lives, the level is no tutorial and there is a
// current player. Each case without lives drops one of these conditions.
TEST_F(PauseMenuTest, RestartIsDisabledOnlyForAPlayerOutOfLivesInAnEditionWithLives) {
    struct Case {
        const char* what;
        const char* level;
        bool heart;
        int lives;
        bool enabled;
    };
    const Case cases[] = {
        {"lives left", "pack_01.lvl02", true, 5, true},
        {"no life left", "pack_01.lvl02", true, 0, false},
        {"no life, in the tutorial", "tutorial.lvl02", true, 0, true},
        {"no life, an edition without lives", "pack_01.lvl02", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the edition and the lives are set before the menu opens, so the button is judged on
        // them at that show.
        game.app.Edition().SetBool("heart", c.heart);
        game.Player().health.count = c.lives;
        OpenMenuIn(c.level);
        ASSERT_NE(RestartButton(), nullptr);
        EXPECT_EQ(RestartButton()->enabled, c.enabled);
        // The flag and the drawn state must agree, or the button would look usable while it isn't,
        // or the other way round.
        EXPECT_EQ(RestartButton()->State() == ZAR::ZC_GUI_BUTTON5::kDisabled, !c.enabled);
        // Closed so that the next case shows the menu afresh instead of finding it already open.
        game.Close("GP_Menu");
    }
    // Without a current player there are no lives to test.
    game.app.Edition().SetBool("heart", true);
    // The level is started while there still is a player. The menu is then shown again after the
    // player has gone.
    OpenMenuIn("pack_01.lvl02");
    game.Close("GP_Menu");
    // Lives are set to 0 before the removal, so a menu that still looked at the old player would
    // disable the button and fail the test.
    game.player->health.count = 0;
    game.Runtime().playerManager.RemovePlayer(L"Anna");
    // The fixture's pointer is cleared along with the player, so nothing reaches him through it
    // afterwards.
    game.player = nullptr;
    OpenMenu();
    EXPECT_TRUE(RestartButton()->enabled);
}

// Resuming is free and needs no confirmation: one click closes the menu and lifts the pause.
TEST_F(PauseMenuTest, ContinueResumesTheLevel) {
    OpenMenuIn("pack_01.lvl02");
    EXPECT_TRUE(game.Game().Gameplay().IsPaused());
    game.Click("GP_Menu", gcWindow_GameMenu::kResume);
    game.Settle();
    EXPECT_FALSE(game.IsActive("GP_Menu"));
    EXPECT_FALSE(game.Game().Gameplay().IsPaused());
    EXPECT_EQ(Lives(), 5);
}

TEST_F(PauseMenuTest, ARestartCostsALifeOnlyOnceConfirmed) {
    OpenMenuIn("pack_01.lvl02");
    Answer(gcWindow_GameMenu::kRestart, "Confirm_Restart_Level", Confirm::kNoId);
    game.Settle();
    EXPECT_TRUE(game.IsActive("GP_Menu")) << "a no leaves the menu open";
    EXPECT_EQ(Lives(), 5);

    // Progress is made first so that a solved ratio of 0 afterwards can come only from a restart.
    game.Solve(0, 4);
    Answer(gcWindow_GameMenu::kRestart, "Confirm_Restart_Level", Confirm::kYesId);
    // Checked before Settle: the life is paid with the yes, not when the level has started again.
    EXPECT_EQ(Lives(), 4);
    game.Settle();
    EXPECT_FALSE(game.IsActive("GP_Menu"));
    EXPECT_TRUE(game.Game().Gameplay().IsRunning());
    EXPECT_EQ(game.Game().Gameplay().SolvedRatio(), 0.0f) << "the level starts again";
}

TEST_F(PauseMenuTest, LeavingCostsALifeBeforeTheFadeAndEndsAtTheLevelList) {
    OpenMenuIn("pack_01.lvl02");
    // Cancel must count as a refusal too, not only the no button tried in the restart test.
    Answer(gcWindow_GameMenu::kExit, "Confirm_Close_Lvl", Confirm::kCancelId);
    game.Settle();
    EXPECT_TRUE(game.IsActive("GP_Menu"));

    Answer(gcWindow_GameMenu::kExit, "Confirm_Close_Lvl", Confirm::kYesId);
    // Paying before the fade means the life is gone even though the level is still running behind
    // it, as the checks below show.
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(game.IsActive("Fade_Transition"));
    EXPECT_TRUE(game.Game().Gameplay().IsRunning()) << "the level stays until the fade covers it";
    game.Settle();
    EXPECT_FALSE(game.Game().Gameplay().IsRunning());
    EXPECT_FALSE(game.IsActive("GP_Menu"));
    EXPECT_TRUE(game.IsActive("Levels"));
}

TEST_F(PauseMenuTest, ATutorialLevelAsksItsOwnQuestionsAndCostsNoLife) {
    OpenMenuIn("tutorial.lvl01");
    // Tutorial levels use confirmations of their own, with names ending in "_Tutor". Answer
    // asserts that name, so a menu showing the ordinary question fails here.
    Answer(gcWindow_GameMenu::kRestart, "Confirm_Restart_Level_Tutor", Confirm::kYesId);
    game.Settle();
    // The restart has closed the menu, so it must be opened again before the exit can be tried.
    OpenMenu();
    Answer(gcWindow_GameMenu::kExit, "Confirm_Close_Lvl_Tutor", Confirm::kYesId);
    game.Settle();
    EXPECT_TRUE(game.IsActive("Levels"));
    // One check at the end covers both ways out, since either of them could have taken a life.
    EXPECT_EQ(Lives(), 5);
}

// Runs both ways out of a level that is already lost. The loss has taken its life, so the
// confirmed restart or exit must add nothing.
TEST_F(PauseMenuTest, AnEndedLevelCostsNoSecondLife) {
    for (int32_t button : {gcWindow_GameMenu::kRestart, gcWindow_GameMenu::kExit}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(game.StartLevel("pack_01.lvl02"));
        game.Close("GP_Start");
        // Read anew in each pass, because the pass before has already cost a life: the count
        // starts at 5, then at 4.
        const int before = Lives();
        LoseTheLevel();
        EXPECT_EQ(Lives(), before - 1) << "the loss pays its life";
        OpenMenu();
        Answer(button, button == gcWindow_GameMenu::kRestart ? "Confirm_Restart_Level"
                                                              : "Confirm_Close_Lvl",
               Confirm::kYesId);
        game.Settle();
        EXPECT_EQ(Lives(), before - 1);
        // Whatever the loss or the way out has left open is closed here, so the second button
        // starts without leftovers.
        for (const char* name : {"Confirm_SecondChance", "Confirm_Restart_Finish", "Levels"})
            game.Close(name);
    }
}

TEST_F(PauseMenuTest, OptionsAndShopOpenOverTheMenu) {
    OpenMenuIn("pack_01.lvl02");
    // Both buttons are clicked before anything settles: the menu must still take the second click
    // while the first window is opening.
    game.Click("GP_Menu", gcWindow_GameMenu::kOptions);
    game.Click("GP_Menu", gcWindow_GameMenu::kShop);
    game.Settle();
    EXPECT_TRUE(game.IsActive("Options"));
    EXPECT_TRUE(game.IsActive("Shop"));
    EXPECT_TRUE(game.IsActive("GP_Menu"));
    // The level stays paused beneath all three windows, as the menu is still open.
    EXPECT_TRUE(game.Game().Gameplay().IsPaused());
}
