// The side bar over the shipped window and the game's navigation, with stand-ins for the menu
// screens built elsewhere: where each button leads from each screen, the ad on the way from
// the levels, back from the levels and from the packs, and the back button that follows the
// level screen on the mobile platforms.
#include "game/screens/gcWindow_Sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/ZCWindowManager.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/ZCPack.h"
#include "tests/game/screens/ScreenFixtures.h"
#include "tests/support/RecordingDevice.h"

namespace {

using screen_testing::Log;
using screen_testing::ShippedScreens;

// The screens and windows built elsewhere that the side bar reaches.
const char* const kStandIns[] = {"Packs",    "Pack_Title", "Levels", "Level_Title", "Tutorial",
                                 "Tutorial_Title", "Trophy", "Trophy_Title", "Shop",
                                 "Offerwall", "Title",     "Back",   "Sumie",       "Stars",
                                 "Heart"};

// The requests the game's ad networks hear: one network (3) answers in every test, so the
// process's registry keeps it.
Log& AdRequests() {
    // The log is static because the registry lives as long as the process and its wrapper goes on
    // writing here after the test that registered it has ended. Each reader clears it first.
    static Log requests;
    return requests;
}

// The first test registers the network and later ones return at the Find. The factory must be set
// before Add, which gets the wrapper from it, and is emptied afterwards so that it serves no other
// network.
void RegisterRecordingNetwork() {
    ZCAdWrapperRegistry& registry = ZCAdWrapperRegistry::Instance();
    if (registry.Find(ZCAdWrapperRegistry::kChartboost)) return;
    shell_testing::UseRecordingWrappers(registry, AdRequests());
    ASSERT_TRUE(registry.Add(shell_testing::NetworkSettings("chartboost")));
    registry.SetWrapperFactory({});
}

class SidebarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecordingNetwork();
        for (const char* name : kStandIns) screens.AddStandIn(name);
        sidebar = screens.Window<gcWindow_Sidebar>("Sidebar");
        ASSERT_NE(sidebar, nullptr);
        screens.AddPlayer(L"Anna");
        // The ad triggers ask no network before the sign-in, so without this the case that expects
        // an ad would fail.
        screens.Game().Ads().SetSignedIn(true);
    }
    // Shows, hides and the fade take several frames; fifteen are enough for them to end in these
    // tests.
    void Settle() { screens.Frames(15); }
    bool BackShown() { return sidebar->Root()->FindById(gcWindow_Sidebar::kBackId)->visible; }

    testkit::RecordingDevice device;
    ShippedScreens screens{{"fade_transition.xml", "options.xml", "sidebar.xml"}};
    gcWindow_Sidebar* sidebar = nullptr;
};

}  // namespace

// All cases run on the same set of windows: each one clears the screens, starts from its own,
// presses one button and compares the state that results.
TEST_F(SidebarTest, EachButtonLeadsWhereItSaysFromEveryScreen) {
    using Start = std::function<void(gcGame&)>;
    const Start packs = [](gcGame& game) { game.StartGame(); };
    const Start levels = [](gcGame& game) { game.ShowLevels(true); };
    const Start trophies = [](gcGame& game) { game.ShowTrophies(); };
    const Start tutorial = [](gcGame& game) { game.ShowTutorial(); };
    // The list in shown is everything watched that is visible afterwards, not just what the button
    // opened: the shop opened from the packs leaves Packs and Pack_Title in it.
    const struct {
        const char* from;
        Start start;
        int32_t button;
        bool free;
        Log shown;   // among the screens and the windows the buttons open
        bool quiet;  // no stand-in began to show or hide
        // One case expects an ad: from the levels to the packs in a free edition. The same press
        // in an edition that is not free, and the press from the trophies, must ask for none.
        bool ad;
    } kCases[] = {
        {"packs", packs, gcWindow_Sidebar::kPacksId, true, {"Packs", "Pack_Title"}, true, false},
        {"levels", levels, gcWindow_Sidebar::kPacksId, true, {"Packs"}, false, true},
        {"levels", levels, gcWindow_Sidebar::kPacksId, false, {"Packs"}, false, false},
        {"trophies", trophies, gcWindow_Sidebar::kPacksId, true, {"Packs"}, false, false},
        {"levels", levels, gcWindow_Sidebar::kTrophiesId, true, {"Trophy"}, false, false},
        {"trophies", trophies, gcWindow_Sidebar::kTrophiesId, true, {"Trophy"}, true, false},
        {"packs", packs, gcWindow_Sidebar::kTutorialId, true, {"Tutorial"}, false, false},
        {"tutorial", tutorial, gcWindow_Sidebar::kTutorialId, true, {"Tutorial"}, true, false},
        {"levels", levels, gcWindow_Sidebar::kOptionsId, true,
         {"Options", "Levels", "Level_Title"}, true, false},
        {"packs", packs, gcWindow_Sidebar::kShopId, true, {"Shop", "Packs", "Pack_Title"}, false,
         false},
        {"trophies", trophies, gcWindow_Sidebar::kOfferwallId, true, {"Offerwall", "Trophy"},
         false, false},
        {"levels", levels, 7, true, {"Levels", "Level_Title"}, true, false},
    };
    const Log kWatched = {"Packs",    "Pack_Title", "Levels", "Level_Title", "Tutorial",
                          "Tutorial_Title", "Trophy", "Trophy_Title", "Options", "Shop",
                          "Offerwall"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + ", button " + std::to_string(c.button) +
                     (c.free ? ", free" : ""));
        // Windows left by the previous case would otherwise be counted in this one.
        for (const std::string& name : kWatched)
            if (ZAR::ZCWindow* window = screens.Windows().FindWindow(name)) window->Hide(true);
        Settle();
        screens.app.Edition().SetBool("free", c.free);
        c.start(screens.Game());
        Settle();
        // Starting the screen fills both logs too, so they are cleared after it has settled and
        // just before the press.
        AdRequests().clear();
        screens.log.clear();
        sidebar->OnButton(c.button);
        Settle();
        Log shown;
        for (const std::string& name : kWatched)
            if (screens.IsShown(name)) shown.push_back(name);
        // The table and kWatched list names in different orders, so both sides are sorted:
        // Options, Levels, Level_Title becomes Level_Title, Levels, Options.
        Log expected = c.shown;
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
        Log moves;
        for (const std::string& entry : screens.log)
            if (entry.ends_with(":showBegin") || entry.ends_with(":hideBegin"))
                moves.push_back(entry);
        EXPECT_EQ(moves.empty(), c.quiet) << testing::PrintToString(moves);
        EXPECT_EQ(!AdRequests().empty(), c.ad) << testing::PrintToString(AdRequests());
    }
}

// The pack of the selected level decides where back leads: pack_01 belongs to the packs screen,
// the tutorial pack to the tutorial. The packs are loaded first so that both levels can be
// selected.
TEST_F(SidebarTest, BackFromTheLevelsOpensTheirPacksScreen) {
    gcRuntime& runtime = screens.Runtime();
    ASSERT_TRUE(runtime.packManager.LoadPacks(&runtime.stringTable,
                                              screens.app.Edition().GetString("pack_item")));
    for (const auto& [level, screen] : {std::pair{"pack_01.lvl02", "Packs"},
                                        std::pair{"tutorial.lvl01", "Tutorial"}}) {
        SCOPED_TRACE(level);
        runtime.packManager.SelectLevel(level);
        screens.Game().ShowLevels(true);
        Settle();
        sidebar->OnButton(gcWindow_Sidebar::kBackId);
        Settle();
        EXPECT_FALSE(screens.IsShown("Levels"));
        EXPECT_TRUE(screens.IsShown(screen));
        EXPECT_TRUE(screens.IsShown("Sidebar"));
        // The screen that back opened is hidden so that the second round does not start with it on
        // show.
        screens.Window(screen)->Hide(true);
        Settle();
    }
}

TEST_F(SidebarTest, BackFromThePacksFadesToTheTitleOnTheDesktopOnly) {
    screens.Game().StartGame();
    Settle();
    sidebar->OnButton(gcWindow_Sidebar::kBackId);
    // No frame has run since the press, so the fade has barely begun and the packs must still be
    // there.
    EXPECT_TRUE(screens.IsShown("Packs")) << "the switch waits for the fade";
    Settle();
    // The whole list is compared, so the side bar and the faded window must be gone too.
    EXPECT_EQ(screens.Shown(), Log{"Title"});
    // The fade window is shared. A callback left on it would run this switch again at the end of
    // some later fade.
    EXPECT_FALSE(screens.Window("Fade_Transition")->observers.showEnd.IsSet());

    // On a mobile platform back is there only for the levels.
    screens.app.Edition().SetString("platform", "android");
    // The title is hidden first, otherwise the check below that it is not shown could not hold.
    screens.Windows().FindWindow("Title")->Hide(true);
    screens.Game().StartGame();
    Settle();
    // The button is invisible here, but its id can still reach the window, so the handler itself
    // has to ignore the press.
    sidebar->OnButton(gcWindow_Sidebar::kBackId);
    Settle();
    EXPECT_TRUE(screens.IsShown("Packs"));
    EXPECT_FALSE(screens.IsShown("Title"));
    EXPECT_FALSE(screens.IsShown("Fade_Transition"));
}

// The button follows the beginning of a show or hide, not its end, which is why the checks come
// before Settle.
TEST_F(SidebarTest, OnAMobilePlatformBackFollowsTheLevelScreen) {
    screens.app.Edition().SetString("platform", "iOS");
    screens.Game().StartGame();
    Settle();
    EXPECT_FALSE(BackShown());
    screens.Game().ShowLevels(false);
    EXPECT_TRUE(BackShown()) << "as soon as the level screen starts to show";
    EXPECT_TRUE(sidebar->Root()->FindById(gcWindow_Sidebar::kBackId)->enabled);
    Settle();
    screens.Windows().FindWindow("Levels")->Hide(false);
    // The hide has just begun and no frame has run, yet the button must be gone already.
    EXPECT_FALSE(BackShown());

    // A side bar shown over a level screen that is already there shows it at once.
    screens.Game().CloseMenuBars();
    screens.Game().ShowLevels(true);
    Settle();
    sidebar->Hide(true);
    Settle();
    // The level screen does not begin to show here, so there is no event to follow; the side bar
    // has to look for it when it is shown itself.
    screens.Windows().Show("Sidebar", true);
    EXPECT_TRUE(BackShown());

    // On the desktop back is always there.
    screens.app.Edition().SetString("platform", "linux");
    screens.Windows().FindWindow("Levels")->Hide(true);
    EXPECT_TRUE(BackShown());
}

TEST(SidebarLevelsTest, ALevelScreenLoadedAfterTheSideBarStillCarriesItsBackButton) {
    testkit::RecordingDevice device;
    ShippedScreens screens{{"sidebar.xml"}};
    screens.app.Edition().SetString("platform", "iOS");
    ASSERT_NE(screens.Window<gcWindow_Sidebar>("Sidebar"), nullptr);
    testkit::RecordingWindow* levels = screens.AddStandIn("Levels");
    screens.Windows().Show("Sidebar", true);
    screens.Windows().Show("Levels", true);
    EXPECT_TRUE(
        screens.Window("Sidebar")->Root()->FindById(gcWindow_Sidebar::kBackId)->visible);
    levels->Hide(true);
    EXPECT_FALSE(
        screens.Window("Sidebar")->Root()->FindById(gcWindow_Sidebar::kBackId)->visible);
}
