// The level screen over the shipped game: the cells' states, numbers and star halves, the
// lives test and the clicks, a level started through the fade, and the borrowed grid given
// back at the end of every hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPages.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_Level.h"
#include "tests/game/screens/ScreenScene.h"
#include "tests/support/RecordingDevice.h"

namespace {

using screens_testing::ShippedGameScene;

// The cell's properties map a key to a widget id, and the offset reaches widgets with consecutive
// ids. A missing widget counts as not shown.
bool Shows(const ZAR::ZCPagesItem& cell, const char* key, int offset = 0) {
    const ZAR::ZC_GUI_OBJECT* widget = cell.Root()->FindById(cell.properties.GetInt(key) + offset);
    return widget && widget->visible;
}

// The left edge of the part of its texture that a star shows: 0 unearned, 0.5 earned.
float StarLeft(const ZAR::ZCPagesItem& cell, int k) {
    auto* star = dynamic_cast<ZAR::ZC_GUI_IMAGE*>(
        cell.Root()->FindById(cell.properties.GetInt("gui_star") + k));
    // -1 lies outside the texture range, so a missing star fails every comparison with 0 or 0.5.
    if (!star || !star->animation.HasVertices()) return -1.0f;
    float left = 1.0f;
    for (int i = 0; i < star->animation.vertexCount; ++i)
        left = std::min(left, star->animation.vertices[i].u);
    return left;
}

// Compares addresses, so it tells whether this very object is registered for input, not an equal
// one.
bool InInputBots(const ZAR::ZCWindow& window, ZAR::ZC_BASE* bot) {
    for (size_t i = 0; i < window.InputBots().Count(); ++i)
        if (window.InputBots().ObjectAt(i) == bot) return true;
    return false;
}

class LevelScreenTest : public ::testing::Test {
protected:
    // The level screen of the first regular pack, shown and at rest.
    void ShowFirstPack() {
        // The pack has to be current before the screen is shown, since the screen takes its grid
        // from the current pack.
        scene.Packs().SetCurrentPack(&pack);
        scene.Game().ShowLevels(true);
        scene.Frames(2);
    }

    // Members are built in this order and destroyed in reverse: the device outlives the scene, and
    // the pointer and reference below are taken from a scene that already exists.
    testkit::RecordingDevice device;
    ShippedGameScene scene;
    gcWindow_Level* levels = scene.Screen<gcWindow_Level>("Levels");
    ZCPack& pack = scene.Pack(ZCPack::kRegularGroup, 0);
};

}  // namespace

TEST_F(LevelScreenTest, CellsShowTheirStateNumberStarsAndTheMarkerOfTheNextLevel) {
    struct Case {
        const char* what;
        int open;    // the first levels open, the rest closed
        int marker;  // the level (0-based) that carries it; -1 none
    };
    // In these cases the marker sits on the first level whose successor is closed: the second of
    // two open ones, the first when all are closed, and none when all are open.
    const Case cases[] = {
        {"open, open, closed ...", 2, 1},
        {"all open", 12, -1},
        {"all closed", 0, 0},
    };
    ShowFirstPack();
    // The screen shows the pack's own grid and not a copy, which is why it must be given back
    // later.
    ASSERT_EQ(levels->Grid(), &pack.LevelGrid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first level gets stars, two of them, for the checks after the loop. Refresh
        // then carries the new progress to the widgets.
        for (int i = 0; i < pack.LevelCount(); ++i)
            pack.Levels()[i]->ApplyProgress({i < c.open, i == 0 ? 2u : 0u, 0, 30.0f});
        levels->Refresh();
        for (int i = 0; i < pack.LevelCount(); ++i) {
            SCOPED_TRACE(i + 1);
            const ZCLevel& level = *pack.Levels()[i];
            EXPECT_EQ(Shows(level, "gui_active"), i == c.marker);
            EXPECT_EQ(Shows(level, "gui_open"), i < c.open);
            EXPECT_EQ(Shows(level, "gui_close"), i >= c.open);
            EXPECT_EQ(Shows(level, "gui_number"), i < c.open);
            auto* number = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(
                level.Root()->FindById(level.properties.GetInt("gui_number")));
            ASSERT_NE(number, nullptr);
            // The number's text is checked for closed levels as well, although the label is hidden
            // there.
            EXPECT_EQ(number->Text(), std::to_wstring(i + 1));
        }
    }
    // Two stars: the first two stars show the earned right half, the third the left half.
    const ZCLevel& first = *pack.Levels()[0];
    // These checks follow the last case, in which every level is closed, so the star halves depend
    // on the stars alone and not on the open state.
    EXPECT_EQ(StarLeft(first, 0), 0.5f);
    EXPECT_EQ(StarLeft(first, 1), 0.5f);
    EXPECT_EQ(StarLeft(first, 2), 0.0f);
    EXPECT_EQ(StarLeft(*pack.Levels()[1], 0), 0.0f);
}

TEST(LevelClickTest, LivesStopOnlyARegularLevelOfAPlayerWithoutLivesInAnEditionWithLives) {
    enum Outcome { kNoLivesQuestion, kStart, kNothing };
    struct Case {
        const char* what;
        bool heart, player;
        int lives;
        bool tutorialPack, open;
        Outcome outcome;
    };
    // The second case fixes the order of the tests: lives are checked before the level's own
    // state, so a closed level still raises the question. With lives left, a closed level does
    // nothing.
    const Case cases[] = {
        {"no life", true, true, 0, false, true, kNoLivesQuestion},
        {"no life, closed level", true, true, 0, false, false, kNoLivesQuestion},
        {"no life in the tutorial", true, true, 0, true, true, kStart},
        {"an edition without lives", false, true, 0, false, true, kStart},
        {"no player", true, false, 0, false, true, kStart},
        {"lives left", true, true, 3, false, true, kStart},
        {"a closed level", true, true, 3, false, false, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::RecordingDevice device;
        // Each case gets a fresh scene, because the player is decided when it is built and a
        // window left open would blur the next outcome.
        ShippedGameScene scene(c.player);
        scene.AddRecordingWindow("Shop");
        scene.app.Edition().SetBool("heart", c.heart);
        // Without a player there are no lives to set, and the pointer is null.
        if (gcPlayer* player = scene.Player()) player->health.count = c.lives;
        ZCPack& pack =
            scene.Pack(c.tutorialPack ? ZCPack::kTutorialGroup : ZCPack::kRegularGroup, 0);
        scene.Packs().SetCurrentPack(&pack);
        scene.Game().ShowLevels(true);
        scene.Frames(2);
        ZCLevel& level = *pack.Levels()[1];
        // Set after the screen is shown: the click has to go by the level's present state.
        level.SetOpen(c.open);

        auto* levels = scene.Screen<gcWindow_Level>("Levels");
        levels->OnItemClicked(&level);
        EXPECT_EQ(scene.IsActive(gcWindow_Level::kNoLives), c.outcome == kNoLivesQuestion);
        EXPECT_EQ(scene.IsActive("Fade_Transition"), c.outcome == kStart);
        // The name is remembered only when a start is under way; a refused click leaves it empty.
        EXPECT_EQ(levels->LevelName(), c.outcome == kStart ? level.Name() : "");
        if (c.outcome != kNoLivesQuestion) continue;
        // Yes opens the shop.
        auto* question = dynamic_cast<ZAR::ZCWindow_Confirm*>(
            scene.Windows().FindActiveWindow(gcWindow_Level::kNoLives));
        ASSERT_NE(question, nullptr);
        // Answering yes leads to the shop only. The level is not started afterwards, so no fade
        // may appear.
        question->OnButton(ZAR::ZCWindow_Confirm::kYesId);
        EXPECT_TRUE(scene.IsActive("Shop"));
        EXPECT_FALSE(scene.IsActive("Fade_Transition"));
    }
}

TEST_F(LevelScreenTest, AClickFadesOutClosesTheMenuScreensAndStartsTheLevel) {
    ShowFirstPack();
    // Confirms the starting state, without which the later check that this window is no longer
    // activated would prove nothing.
    ASSERT_TRUE(scene.Windows().FindWindow("Packs")->IsActivated());
    ZCLevel& second = *pack.Levels()[1];
    second.SetOpen(true);
    levels->OnItemClicked(&second);
    scene.Frames(2);
    EXPECT_FALSE(scene.Game().Gameplay().IsRunning()) << "the fade covers the screen first";

    scene.Frames(10);
    EXPECT_TRUE(scene.Game().Gameplay().IsRunning());
    EXPECT_EQ(scene.Packs().GetCurrentLevel().Name(), "pack_01.lvl02");
    EXPECT_FALSE(levels->IsShown());
    EXPECT_EQ(levels->Grid(), nullptr);
    EXPECT_FALSE(InInputBots(*levels, &pack.LevelGrid()));
    for (const char* name : {"Back", "Level_Title", "Stars"})
        EXPECT_FALSE(scene.IsActive(name)) << name;
    ZAR::ZCWindow* fade = scene.Windows().FindWindow("Fade_Transition");
    // The start hangs on the end of the fade's show. The observer has to be gone after firing, or
    // the next fade would start a level again.
    EXPECT_FALSE(fade->observers.showEnd.IsSet());
    EXPECT_TRUE(fade->IsHiding() || !fade->IsShown());
    EXPECT_FALSE(scene.Windows().FindWindow("Packs")->IsActivated())
        << "the menu windows gave back their resources";
    EXPECT_FALSE(scene.Windows().FindWindow("Stars")->observers.hideEnd.IsSet());
    EXPECT_EQ(scene.tutorial.log.back(), "build _desktop") << "a regular level runs no tutorial";
}

TEST_F(LevelScreenTest, EveryHideGivesTheGridBackAndAHiddenScreenHasNoneToGive) {
    // Ending a hide without a grid must be harmless, since there is nothing to unregister or hand
    // back.
    levels->OnHideEnd();  // never shown
    EXPECT_EQ(levels->Grid(), nullptr);

    ShowFirstPack();
    EXPECT_TRUE(InInputBots(*levels, &pack.LevelGrid()));
    levels->Hide(false);
    EXPECT_TRUE(scene.Windows().FindWindow("Level_Title")->IsHiding()) << "the title goes with it";
    // The grid is handed back at the end of the hide, not at the call, so the frames have to pass
    // before the checks.
    scene.Frames(10);
    EXPECT_EQ(levels->Grid(), nullptr);
    EXPECT_FALSE(InInputBots(*levels, &pack.LevelGrid()));
    levels->OnHideEnd();  // hidden already
    EXPECT_EQ(levels->Grid(), nullptr);

    // Another pack's grid the next time.
    ZCPack& second = scene.Pack(ZCPack::kRegularGroup, 1);
    scene.Packs().SetCurrentPack(&second);
    scene.Windows().Show("Levels", true);
    EXPECT_EQ(levels->Grid(), &second.LevelGrid());
    // Borrowing also hangs the grid under this screen's placement, so that it moves with the
    // window.
    EXPECT_EQ(second.LevelGrid().transform.parent, &levels->placement);
    // The grid has to use the page widget of this screen. The cast brings both pointers to the
    // same base type, so that their addresses can be compared.
    EXPECT_EQ(static_cast<ZAR::ZC_GUI_OBJECT*>(second.LevelGrid().PageNumber()),
              levels->Root()->FindById(levels->Settings().GetInt("gui_pagination")));
}
