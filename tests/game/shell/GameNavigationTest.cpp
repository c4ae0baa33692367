// The game object's commands and its moves between screens, on a manager of recording windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using namespace shell_testing;
using Log = std::vector<std::string>;

const char* const kScreens[] = {"Pack_Title",     "Packs",    "Level_Title",  "Levels",
                                "Tutorial_Title", "Tutorial", "Trophy_Title", "Trophy"};
// The order matters: the screen moves are expected to begin showing the bars in just this
// sequence.
const char* const kBars[] = {"Back", "Sidebar", "Sumie", "Stars", "Heart"};

// Builds log entries in the form the scene records them, keeping the order: With({"Packs"},
// "showEnd") gives {"Packs:showEnd"}.
Log With(const std::vector<std::string>& names, const std::string& hook) {
    Log entries;
    for (const std::string& name : names) entries.push_back(name + ":" + hook);
    return entries;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kScreens) scene.AddWindow(name);
        for (const char* name : kBars) scene.AddWindow(name);
        scene.AddWindow("Fade_Transition");
    }
    // Shown and at rest.
    void ShowNow(const std::vector<std::string>& names) {
        // Shows at once, runs the frames that let the shows end and then empties the log, so a
        // test sees only what it causes afterwards.
        for (const std::string& name : names) scene.Windows().Show(name, true);
        scene.Frames(3);
        scene.log.clear();
    }
    gcGame& game() { return scene.Game(); }

    GameScene scene;
};

// One move between screens: go makes the move, before lists the windows open until then, and
// hidden and screen list what must begin to hide and show, in order. With screenAtOnce the screen
// has to be fully shown after one frame, like the bars.
struct ScreenCase {
    const char* what;
    std::function<void(gcGame&)> go;
    std::vector<std::string> before;
    std::vector<std::string> hidden;
    std::vector<std::string> screen;  // shown after the bars
    bool screenAtOnce;
};

}  // namespace

TEST(ScreenMovesTest, EachScreenHidesTheOthersShowsTheBarsAtOnceThenItself) {
    const std::vector<std::string> bars(std::begin(kBars), std::end(kBars));
    const ScreenCase cases[] = {
        {"packs",
         [](gcGame& g) { g.StartGame(); },
         {"Level_Title", "Levels"},
         {"Level_Title", "Levels"},
         {"Pack_Title", "Packs"},
         true},
        {"levels at once",
         [](gcGame& g) { g.ShowLevels(true); },
         {"Pack_Title", "Packs"},
         {"Pack_Title", "Packs"},
         {"Level_Title", "Levels"},
         true},
        {"levels",
         [](gcGame& g) { g.ShowLevels(false); },
         {"Trophy_Title", "Trophy"},
         {"Trophy_Title", "Trophy"},
         {"Level_Title", "Levels"},
         false},
        {"trophies",
         [](gcGame& g) { g.ShowTrophies(); },
         {"Tutorial_Title", "Tutorial"},
         {"Tutorial_Title", "Tutorial"},
         {"Trophy"},
         false},
        {"tutorial",
         [](gcGame& g) { g.ShowTutorial(); },
         {"Packs", "Levels"},
         {"Packs", "Levels"},
         {"Tutorial"},
         false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene, because windows left open by an earlier move would add
        // hides that its row doesn't list.
        GameScene fresh;
        for (const char* name : kScreens) fresh.AddWindow(name);
        for (const char* name : kBars) fresh.AddWindow(name);
        for (const std::string& name : c.before) fresh.Windows().Show(name, true);
        fresh.Frames(1);
        fresh.log.clear();

        c.go(fresh.Game());
        // Windows that are not open must leave no entry. The tutorial case has only Packs and
        // Levels open, so exactly these two may begin to hide.
        EXPECT_EQ(fresh.Only(":hideBegin"), With(c.hidden, "hideBegin"));
        // Order is compared here: all five bars first, then the screen's own windows.
        Log shown = With(bars, "showBegin");
        for (const std::string& entry : With(c.screen, "showBegin")) shown.push_back(entry);
        EXPECT_EQ(fresh.Only(":showBegin"), shown);

        fresh.log.clear();
        fresh.Frames(1);
        std::vector<std::string> atOnce = bars;
        if (c.screenAtOnce) atOnce.insert(atOnce.end(), c.screen.begin(), c.screen.end());
        // Both lists are sorted, as the order in which shows end is not part of the check. For a
        // screen that isn't shown at once, an early showEnd would be an extra entry and fail the
        // comparison.
        Log ended = fresh.Only(":showEnd");
        std::sort(ended.begin(), ended.end());
        Log expected = With(atOnce, "showEnd");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ended, expected) << "shows at once end in the next frame";
    }
}

TEST_F(NavigationTest, MenuBarsCloseAtOnce) {
    // Packs is open as well but is no bar, so its absence from the hidden windows below shows that
    // the screen stays.
    ShowNow({"Back", "Sumie", "Heart", "Packs"});
    game().CloseMenuBars();
    // The manager takes one closed window off its stack per frame.
    scene.Frames(3);
    Log ended = scene.Only(":hideEnd");
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (Log{"Back:hideEnd", "Heart:hideEnd", "Sumie:hideEnd"}));
}

TEST_F(NavigationTest, ClosingTheLevelScreensWaitsForTheFirstOpenBarOrNothing) {
    int done = 0;
    // The closure holds a bare pointer to done, so done must outlive every call of it.
    const ZAR::Closure<void()> count(&done, [](void* n) { ++*static_cast<int*>(n); });

    ShowNow({"Back", "Level_Title", "Levels", "Stars", "Sidebar"});
    game().CloseLevelScreens(count);
    // Only the beginning of the hides is logged so far. Stars is expected before Sidebar, unlike
    // in kBars.
    EXPECT_EQ(scene.Only(":hideBegin"),
              (Log{"Back:hideBegin", "Level_Title:hideBegin", "Levels:hideBegin", "Stars:hideBegin",
                   "Sidebar:hideBegin"}));
    EXPECT_EQ(done, 0) << "the bars are still hiding";
    scene.Frames(5);
    // Several bars were closed, yet the callback may run only once.
    EXPECT_EQ(done, 1);
    ZAR::ZCWindow* stars = scene.Windows().FindWindow("Stars");
    EXPECT_FALSE(stars->observers.hideEnd.IsSet()) << "cleared on the bar it was set on";
    // Showing and hiding the same bar again must not run the callback a second time; a leftover
    // observer would raise done to 2.
    ShowNow({"Stars"});
    stars->Hide(true);
    scene.Frames(2);
    EXPECT_EQ(done, 1);

    // No bar open: nothing to wait for, so the caller goes on at once.
    ShowNow({"Levels"});
    game().CloseLevelScreens(count);
    // The count rises before any frame has run, and the frames that follow must not raise it
    // again.
    EXPECT_EQ(done, 2);
    scene.Frames(2);
    EXPECT_EQ(done, 2);
}

TEST_F(NavigationTest, TheFadeCoversTheSwitchThenHides) {
    Log switches;
    // The lambda runs in a later frame and refers to switches, so the log has to live as long as
    // the fade.
    game().ShowThroughFade([&] { switches.push_back("switch"); });
    scene.Frames(5);
    EXPECT_TRUE(switches.empty()) << "the fade takes a second";
    // Eleven frames in all since the call: the fade is fully shown somewhere after the fifth, and
    // only then does the switch run.
    scene.Frames(6);
    EXPECT_EQ(switches, Log{"switch"});
    ZAR::ZCWindow* fade = scene.Windows().FindWindow("Fade_Transition");
    EXPECT_TRUE(fade->IsHiding());
    // If the observer stayed set, the next show of the fade would run this old switch again.
    EXPECT_FALSE(fade->observers.showEnd.IsSet());

    // Leaving a level goes through the fade to the level list, shown at once behind it.
    scene.Frames(11);
    scene.log.clear();
    game().LevelServicesForTesting().LeaveToLevelList();
    // Leaving the level must not show the list yet, as the fade doesn't cover the screen at this
    // point.
    EXPECT_EQ(scene.Only("Levels:showBegin"), Log{});
    scene.Frames(11);
    EXPECT_EQ(scene.Only("Levels:showBegin"), Log{"Levels:showBegin"});
    // Begin and end fall within the same eleven frames because the list is shown at once.
    EXPECT_EQ(scene.Only("Levels:showEnd"), Log{"Levels:showEnd"});

    // A fade that already covers the screen switches at once; without a fade window too.
    scene.Frames(11);
    ShowNow({"Fade_Transition"});
    game().ShowThroughFade([&] { switches.push_back("covered"); });
    // Checked without running a frame, so the switch has to happen inside the call. The same goes
    // for the scene below, to which no window was added.
    EXPECT_EQ(switches.back(), "covered");
    GameScene bare;
    bare.Game().ShowThroughFade([&] { switches.push_back("bare"); });
    EXPECT_EQ(switches.back(), "bare");
}

TEST_F(NavigationTest, WindowCommandsShowAndHideByName) {
    game().ExecuteCommand("windows::open::Trophy");
    game().ExecuteCommand("windows::open::Trophy");
    // Both open commands came before this frame; the second finds the window already showing and
    // must not begin another show.
    scene.Frames(1);
    EXPECT_EQ(scene.Only(":showBegin"), Log{"Trophy:showBegin"}) << "shown once";
    EXPECT_EQ(scene.Only(":showEnd"), Log{}) << "not at once";

    scene.log.clear();
    game().ExecuteCommand("windows::close::Packs");
    // Takes the words that follow "windows", already split, so this equals the command
    // windows::close::Trophy. Packs was never shown, so closing it above leaves no entry.
    game().ExecuteWindowsCommand({"close", "Trophy"});
    EXPECT_EQ(scene.Only(":hideBegin"), Log{"Trophy:hideBegin"}) << "only the shown one";

    // One capture covers both bad commands: a window name that doesn't exist and a gameplay word
    // the level doesn't know. Each complaint is then searched for by its own text.
    testing::internal::CaptureStderr();
    game().ExecuteCommand("windows::open::Nowhere");
    game().ExecuteCommand("gameplay::fly");
    const std::string complaints = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaints.find("Nowhere"), std::string::npos) << complaints;
    EXPECT_NE(complaints.find("gameplay command \"fly\""), std::string::npos)
        << "the words after \"gameplay\" reach the level: " << complaints;
}
