// What the player manager, the option events, the ad networks and the game-center service make
// the game object do, and its profiles and lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/gui/ZCWindow.h"
#include "engine/scene/gListener.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"

namespace {

using namespace shell_testing;
using Log = std::vector<std::string>;

class DelegatesTest : public ::testing::Test {
protected:
    // Both groups have to exist before a test body runs: profiles set their volumes, and Volume
    // uses the group it finds without a null check.
    void SetUp() override {
        pugi::xml_document groups;
        groups.load_string(R"(<sound><group name="music"/><group name="sounds"/></sound>)");
        scene.Runtime().soundLibrary.LoadFromXml(groups.document_element());
    }
    gcGame& game() { return scene.Game(); }
    float Volume(const char* group) {
        return scene.Runtime().soundLibrary.FindGroup(group)->volume;
    }
    // Puts the given player elements into players.xml in the settings folder, replacing nothing
    // else; the test still has to call LoadPlayers to have them read.
    void WriteProfiles(const std::string& players) {
        WriteFile(scene.SettingsFolder() / "players.xml", "<Players>" + players + "</Players>");
    }

    GameScene scene;
};

}  // namespace

TEST_F(DelegatesTest, ProfilesLoadedOnTheLoaderThreadLeaveTheCursorToTheMainThread) {
    WriteProfiles(R"(<player name="Anna" sound_volume="0.25" music_volume="0.5"
                             game_cursor="false"/>)");
    std::thread loader(
        [&] { scene.Runtime().playerManager.LoadPlayers(scene.app.GetSettingsFolder()); });
    // Joining first means the checks below read the game's state with no other thread running, and
    // that the loading is complete although no main thread request has run yet.
    loader.join();
    EXPECT_TRUE(scene.systemCursor.empty()) << "no cursor request off the main thread";
    EXPECT_TRUE(game().Cursor().drawOwnCursor) << "the flag the frames read waits too";
    EXPECT_FLOAT_EQ(Volume("music"), 0.5f);
    EXPECT_FLOAT_EQ(Volume("sounds"), 0.25f);
    EXPECT_EQ(game().LastReplayedProfile(), L"Anna");

    // Now the cursor part of the profile takes effect. Anna has game_cursor="false", so the system
    // cursor is switched on and the game stops drawing its own; the two values are opposites.
    ZAR::RunMainThreadRequests();
    EXPECT_EQ(scene.systemCursor, std::vector<bool>{true});
    EXPECT_FALSE(game().Cursor().drawOwnCursor);
}

TEST_F(DelegatesTest, WithoutAProfileThePointerIsTheGamesOrTheSystemsNeverNone) {
    for (const bool gameCursor : {false, true}) {
        SCOPED_TRACE(gameCursor);
        // Each pass starts with an empty record, so the comparison with a one-element list below
        // also proves that loading asks for the cursor exactly once.
        scene.systemCursor.clear();
        game().PlayerTemplate().gameCursor = gameCursor;
        game().PlayerTemplate().musicVolume = 0.375f;
        // No profile exists at this point, so the cursor and the music volume must both come from
        // the template.
        game().OnPlayersLoaded(&scene.Runtime().playerManager);
        EXPECT_EQ(game().Cursor().drawOwnCursor, gameCursor);
        EXPECT_EQ(scene.systemCursor, std::vector<bool>{!gameCursor});
        EXPECT_FLOAT_EQ(Volume("music"), 0.375f);
        game().ApplyCursorMode();
        EXPECT_EQ(scene.systemCursor.back(), !gameCursor) << "as the title screen sets it";
    }
    EXPECT_TRUE(scene.Runtime().playerManager.Players().empty());

    // An edition with a default player makes it, and then it decides.
    scene.app.Edition().SetBool("default_player", true);
    // The last pass of the loop left the template on true and the system cursor off. Going back to
    // false makes the final check meaningful: true can only come from a new request.
    game().PlayerTemplate().gameCursor = false;
    game().OnPlayersLoaded(&scene.Runtime().playerManager);
    ASSERT_NE(game().CurrentPlayer(), nullptr);
    EXPECT_EQ(game().CurrentPlayer()->name, L"player");
    EXPECT_EQ(scene.systemCursor.back(), true);
}

TEST_F(DelegatesTest, ProfilesAreCopiesOfTheTemplateUnderANewName) {
    // The count is set on the template before the profile is created, since the profile takes its
    // values at that moment.
    game().PlayerTemplate().SetItemCount("life", 5);
    gcPlayer* anna = game().CreatePlayer(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->GetItemCount("life"), 5);
    EXPECT_EQ(game().CurrentPlayer(), anna) << "the first profile is the current one";
    // The health part points back to its player, so the copy must point to itself and not to the
    // template it was made from.
    EXPECT_EQ(anna->health.owner, anna);
    // A name that is taken gives null and adds nothing: after Anna, Anna again and Bea the manager
    // holds two players.
    EXPECT_EQ(game().CreatePlayer(L"Anna"), nullptr);
    gcPlayer* bea = game().CreatePlayer(L"Bea");
    ASSERT_NE(bea, nullptr);
    EXPECT_EQ(game().CurrentPlayer(), anna);
    EXPECT_EQ(scene.Runtime().playerManager.Players().size(), 2u);
}

TEST_F(DelegatesTest, StatisticsAndOptionsReachTheHubAndTheSounds) {
    // Collects the keys of changed properties in the order they are reported.
    struct Changes : ZAR::gListener {
        void OnChange(std::string key, const ZAR::ZCProperty*) { keys.push_back(key); }
        Log keys;
    } changes;
    changes.Subscribe<&Changes::OnChange>(ZAR::gBroadcaster::kEventPropertyChanged, &changes);
    ZAR::gBroadcaster& hub = scene.Runtime().eventHub;
    hub.AddListener(&changes);

    gcPlayer* anna = game().CreatePlayer(L"Anna");
    anna->AddStat("money", 5);
    // The listener was in place before Anna was created, so the exact list also shows that
    // creating a profile reports no change. Adding 5 money reports the amount and then its
    // maximum.
    EXPECT_EQ(changes.keys, (Log{"money", "money_max"}));

    anna->soundVolume = 0.125f;
    anna->musicVolume = 0.625f;
    anna->gameCursor = false;
    scene.systemCursor.clear();
    // The three events together must carry Anna's options to the sound groups and the cursor. The
    // record was cleared just before, so one entry means that the three cause a single cursor
    // request between them.
    for (int32_t event : {0, 1, 3}) hub.Fire(event, false);
    EXPECT_FLOAT_EQ(Volume("sounds"), 0.125f);
    EXPECT_FLOAT_EQ(Volume("music"), 0.625f);
    EXPECT_EQ(scene.systemCursor, std::vector<bool>{true});
    EXPECT_FALSE(game().Cursor().drawOwnCursor);

    // The desktop size has to be set before event 2 is fired, because the check reads what
    // applying the display mode makes of it: at 800 by 600 the fullscreen option ends up on.
    scene.settings.SetDesktop(800, 600);
    hub.Fire(2, false);
    EXPECT_TRUE(scene.app.Options().GetBool("fullscreen")) << "the display mode applied again";
}

TEST_F(DelegatesTest, LivesComeBackOneAtATimeInTheFrames) {
    // Replaces the wall clock for the whole test, so the time between losing lives and refilling
    // them is exactly what Advance adds.
    FakeWallClock clock(1000000);
    gcPlayer* anna = game().CreatePlayer(L"Anna");
    anna->SetItemCount("life", 5);
    anna->health.count = 5;
    anna->health.refillInterval = 1;
    // Two lives are lost, 5 to 3, so that a refill of one (4) can be told from a refill to the
    // full count (5).
    anna->health.LoseLife();
    anna->health.LoseLife();
    ASSERT_TRUE(anna->health.refilling);
    clock.Advance(1);
    scene.Frames(11);  // a countdown of one second below 0 within the frames
    EXPECT_EQ(anna->health.count, 4) << "one refill when the countdown runs out";
}

TEST_F(DelegatesTest, AdNetworksAndTheGameCenterReachOnlyRegisteredWrappers) {
    Log calls;
    ZCAdWrapperRegistry registry;
    UseRecordingWrappers(registry, calls);
    for (const char* network : {"admob", "chartboost"}) registry.Add(NetworkSettings(network));
    gcGame game(scene.app, registry);
    // Whatever registering the networks and building the game logged is dropped, so the checks see
    // only what the handlers cause.
    calls.clear();

    // Of the four reports only two may leave a trace. Network 3 with state 1 shows nothing, and
    // network 5 is not among the two registered ones, so it must be passed over without a call.
    game.OnAdState(2, 0, "ignored");
    game.OnAdState(3, 2, "");
    game.OnAdState(3, 1, "");
    game.OnAdState(5, 2, "");
    EXPECT_EQ(calls, (Log{"2 show 0", "3 show 2"})) << "banners while no level runs";

    calls.clear();
    // The end of an ad on network 3 also touches network 2, whose banner is hidden and then
    // requested anew, in that order.
    game.OnAdFinished(3);
    EXPECT_EQ(calls, (Log{"3 after", "2 hide 0", "2 request 0"}));

    calls.clear();
    game.ShowAd("start_game");
    EXPECT_EQ(calls, Log{}) << "nothing before the sign-in";
    // ShowAd alone leaves the log empty; the request with the start_game trigger appears once the
    // sign-in is reported.
    game.OnGameCenterSignedIn();
    EXPECT_EQ(calls, Log{"3 request 2 start_game"});

    scene.Runtime().playerManager.LoadPlayers(scene.app.GetSettingsFolder());  // none yet
    gcPlayer* anna = game.CreatePlayer(L"Anna");
    game.OnAdReward(40);
    // The negative reward must take nothing away: the money stays at 40 and does not fall back to
    // 0.
    game.OnAdReward(-40);
    EXPECT_EQ(anna->statistics.GetInt("money"), 40);
    EXPECT_TRUE(std::filesystem::exists(scene.SettingsFolder() / "players.xml")) << "and saved";
}

TEST_F(DelegatesTest, WindowsClickWithTheApplicationsSounds) {
    ZAR::ZCWindow* window = scene.AddWindow("Shop");
    // The function and the object are checked together, since the observer calls the one with the
    // other.
    EXPECT_EQ(window->observers.itemSound.function, &PlayItemSound);
    EXPECT_EQ(window->observers.itemSound.object, &scene.app);
}
