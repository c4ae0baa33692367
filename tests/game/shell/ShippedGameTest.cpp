// The game object over the project's own Resources folder, headless, through the real readers:
// start-up, loading on a thread of its own as the loader runs it, the windows, and level starts
// on the shipped packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "game/gameplay/gcElement.h"
#include "game/shell/ZCAdWrapperRegistry.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/GameFakes.h"
#include "tests/support/TestRepository.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// The "_name" of every window file of the shipped scene list.
std::vector<std::string> SceneListWindowNames() {
    // Reads the scene list with pugixml alone, so the names don't depend on the game's own loader
    // that they are compared with. The checks are EXPECT because a fatal assertion can't be used
    // in a function that returns a value; a list that fails to load gives no names, which the
    // caller rejects.
    pugi::xml_document list;
    EXPECT_TRUE(list.load_file((ShippedResources() / "data/share/main/other/scenes.xml").c_str()));
    std::vector<std::string> names;
    for (pugi::xml_node entry : list.document_element().children("window")) {
        const std::string file = entry.attribute("file").value();
        // Qualified names again: the part before the first blank is the folder, the rest is the
        // file.
        const size_t blank = file.find(' ');
        pugi::xml_document window;
        EXPECT_TRUE(window.load_file(
            (ShippedResources() / file.substr(0, blank) / file.substr(blank + 1)).c_str()))
            << file;
        names.push_back(window.document_element().attribute("_name").value());
    }
    return names;
}

// The scopes are a base class so that they are set up before `app` and outlive it. `tutorial` and
// `systemCursor` are declared ahead of `app` for the same reason: the game keeps a pointer to the
// first, and its cursor callback writes into the second.
class ShippedGame : public ::testing::Test, protected ShippedGameScopes {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.Startup());
        game = app.Game();
        ASSERT_NE(game, nullptr);
        // Both recorders go in before Load(), because loading already calls the tutorial steps and
        // sets the system cursor.
        game->SetTutorialSteps(&tutorial);
        game->SetSystemCursorForTesting([this](bool show) { systemCursor.push_back(show); });
    }
    // GoogleTest runs this even when SetUp fails, and one test shuts the application down itself,
    // so Shutdown() has to bear being called after a failed start and a second time.
    void TearDown() override { app.Shutdown(); }

    // Init and PrepareWindows on a thread of their own, as the loader runs them; then the main
    // thread's next frame.
    void Load() {
        // Plain variables are enough, since they are read only after join(), which makes the
        // thread's writes visible here. The assertions also wait for the join: returning early
        // with a thread still joinable would end the program.
        bool loaded = false, prepared = false;
        std::thread loader([&] {
            loaded = game->Init();
            if (loaded) prepared = game->PrepareWindows();
        });
        loader.join();
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(prepared);
        // Carries out what the loader left for the main thread, the system cursor's state among
        // it.
        ZAR::RunMainThreadRequests();
    }
    gcRuntime& runtime() { return *app.Runtime(); }
    ZAR::ZCWindowManager& windows() { return runtime().windowManager; }

    testkit::RecordingTutorialSteps tutorial;
    std::vector<bool> systemCursor;
    gcApplication app;
    gcGame* game = nullptr;
};

}  // namespace

TEST_F(ShippedGame, LoadsEverythingAndMakesEveryWindowOfTheSceneList) {
    // Capturing spans only the load and ends before the first assertion, so an early return can't
    // leave stderr captured. The text must turn out empty at the end of the load checks.
    testing::internal::CaptureStderr();
    Load();
    const std::string complaints = testing::internal::GetCapturedStderr();

    const std::vector<std::string> names = SceneListWindowNames();
    ASSERT_FALSE(names.empty());
    // The equal count rules out extra windows, while the lookups name the one that is missing.
    EXPECT_EQ(windows().Windows().size(), names.size());
    for (const std::string& name : names) EXPECT_NE(windows().FindWindow(name), nullptr) << name;
    EXPECT_TRUE(windows().ActiveWindows().empty()) << "loading shows no window";
    // Checks the class as well as the presence: the next test casts this window without a check.
    EXPECT_NE(dynamic_cast<ZAR::ZCWindow_Confirm*>(windows().FindWindow("GP_Tutorial_Question")),
              nullptr);

    // Group 1 holds the tutorial packs; a test below empties it by hiding their folders.
    EXPECT_FALSE(runtime().packManager.GetGroup(0).empty());
    EXPECT_FALSE(runtime().packManager.GetGroup(1).empty());
    EXPECT_FALSE(runtime().trophyList.Trophies().empty());
    EXPECT_FALSE(runtime().storeItems.empty());
    EXPECT_NE(runtime().fontLibrary.Find("body"), nullptr);
    EXPECT_NE(runtime().soundLibrary.FindGroup("sounds"), nullptr);
    EXPECT_NE(game->Cursor().sprite, nullptr);
    EXPECT_TRUE(game->Cursor().sprite->HasRealTexture()) << "prepared for the title screen";
    EXPECT_EQ(game->PlayerTemplate().GetItemCount("life"), 5);
    // Comparing the whole log also fixes the order and shows that each step is called once during
    // loading.
    EXPECT_EQ(tutorial.log, (std::vector<std::string>{"connect", "build _desktop"}));
    EXPECT_EQ(tutorial.hub, &runtime().eventHub);
    EXPECT_TRUE(tutorial.game.startLevel);
    EXPECT_EQ(complaints, "");

    // No profile yet: the game draws its cursor and the system one is hidden, applied on the
    // main thread.
    EXPECT_TRUE(game->Cursor().drawOwnCursor);
    // The braces make a list of one entry, false: the system cursor was hidden once and never
    // shown.
    EXPECT_EQ(systemCursor, std::vector<bool>{false});

    // The desktop registers no ad network and so never asks for an advertisement.
    EXPECT_EQ(ZCAdWrapperRegistry::Instance().Count(), 0u);
    // Signing in first means that the empty queues can't be put down to a signed-out state. Then
    // an advertisement is asked for by name, by command and as banners.
    game->Ads().SetSignedIn(true);
    game->ShowAd("start_game");
    game->ExecuteCommand("focus_lost::show_ad");
    game->ShowBanners();
    EXPECT_TRUE(game->Ads().AdQueue().empty());
    EXPECT_TRUE(game->Ads().BannerQueue().empty());
}

TEST_F(ShippedGame, TheFirstLevelAsksForTheTutorialFirst) {
    Load();
    ASSERT_NE(game->CreatePlayer(L"Anna"), nullptr);

    ASSERT_TRUE(game->StartLevel("pack_01.lvl01"));
    EXPECT_TRUE(game->Gameplay().IsRunning());
    // The level has started but stands still while the question is open.
    EXPECT_TRUE(game->Gameplay().IsPaused());
    ZAR::ZCWindow* question = windows().FindActiveWindow("GP_Tutorial_Question");
    ASSERT_NE(question, nullptr);

    // "Tutorial": the level closes for the tutorial screen.
    static_cast<ZAR::ZCWindow_Confirm*>(question)->OnButton(ZAR::ZCWindow_Confirm::kYesId);
    // The answer alone ends the level, with no frame in between.
    EXPECT_FALSE(game->Gameplay().IsRunning());

    // A later level of the pack asks nothing.
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    // 60 frames of 1/60 second give the question one second to go. The assertion after them makes
    // sure that a question still on its way out isn't taken for a new one.
    for (int i = 0; i < 60; ++i) game->Update();
    ASSERT_EQ(windows().FindActiveWindow("GP_Tutorial_Question"), nullptr);
    ASSERT_TRUE(game->StartLevel("pack_01.lvl02"));
    EXPECT_EQ(windows().FindActiveWindow("GP_Tutorial_Question"), nullptr);
    EXPECT_EQ(runtime().packManager.GetCurrentLevel().Name(), "pack_01.lvl02");
}

TEST_F(ShippedGame, ATutorialLevelStartsItsFirstStepAndAMissingLevelStartsNothing) {
    Load();
    ASSERT_NE(game->CreatePlayer(L"Anna"), nullptr);
    ASSERT_TRUE(game->StartLevel("tutorial.lvl01"));
    // Loading has already filled the log, so only the last entry is looked at: the level's name
    // and step 0.
    EXPECT_EQ(tutorial.log.back(), "show tutorial.lvl01 0");
    EXPECT_EQ(windows().FindActiveWindow("GP_Tutorial_Question"), nullptr);

    EXPECT_FALSE(game->StartLevel("pack_01.lvl99"));
}

TEST_F(ShippedGame, WithoutATutorialPackTheFirstLevelAsksNothing) {
    // Has to be set before Load(), which lists the packs. rfind with position 0 is a prefix test:
    // "tutorial" is dropped, "pack_01" stays.
    runtime().packManager.SetLister([](const std::string& folder, ZAR::ListMode kind) {
        std::vector<std::string> names = ListResourceFolder(folder, kind);
        std::erase_if(names,
                      [](const std::string& name) { return name.rfind("tutorial", 0) == 0; });
        return names;
    });
    Load();
    // Proves that the filter took effect; otherwise the checks below would say nothing about a
    // missing tutorial.
    ASSERT_TRUE(runtime().packManager.GetGroup(1).empty());
    ASSERT_NE(game->CreatePlayer(L"Anna"), nullptr);
    ASSERT_TRUE(game->StartLevel("pack_01.lvl01"));
    EXPECT_FALSE(game->NeedsTutorialQuestion());
    EXPECT_EQ(windows().FindActiveWindow("GP_Tutorial_Question"), nullptr);
}

TEST_F(ShippedGame, ALevelStartsBehindItsIntroAndALossCostsALifeOutsideTheTutorial) {
    Load();
    testkit::EventLog log;
    // GP_Start opens by SH_MOMENTAL, as it is expected to be shown right after StartLevel()
    // without a single frame.
    for (const char* name : {"GP_Start", "Waiting"})
        windows().AddWindow(testkit::LoadTestWindow(
            std::string("<w _name=\"") + name + "\" _typeOpen=\"SH_MOMENTAL\"/>", &log));
    // Gives the level start something to throw away: the queue must then hold one window, and it
    // must be GP_Start.
    windows().Enqueue("Waiting");
    gcPlayer* anna = game->CreatePlayer(L"Anna");
    ASSERT_NE(anna, nullptr);
    ASSERT_EQ(anna->health.count, 5);

    ASSERT_TRUE(game->StartLevel("pack_01.lvl02"));
    ASSERT_EQ(windows().Queue().size(), 1u) << "what waited before the level is dropped";
    EXPECT_EQ(windows().Queue().front()->name, "GP_Start");
    EXPECT_TRUE(windows().FindWindow("GP_Start")->IsShown());

    game->LoseLife();
    EXPECT_EQ(anna->health.count, 4);
    // Kept in a local, as the last check reads the same file after Shutdown().
    const fs::path players = fs::path(app.GetSettingsFolder()) / "players.xml";
    EXPECT_TRUE(fs::exists(players)) << "the loss is saved";

    // The count goes from 5 to 4 in pack_01.lvl02, then stays at 4 twice: here with "heart" on but
    // in the tutorial, and in pack_01.lvl03 with "heart" off.
    ASSERT_TRUE(game->StartLevel("tutorial.lvl01"));
    game->LoseLife();
    // Changed in the running application, so the game must not rely on a value remembered from
    // loading.
    app.Edition().SetBool("heart", false);
    ASSERT_TRUE(game->StartLevel("pack_01.lvl03"));
    game->LoseLife();
    EXPECT_EQ(anna->health.count, 4) << "no life is taken in the tutorial or without lives";

    // Declining the tutorial plays the level behind its intro.
    windows().FindWindow("GP_Start")->Hide(true);
    // Having started a tutorial level doesn't settle the question: the first level still asks.
    ASSERT_TRUE(game->StartLevel("pack_01.lvl01"));
    auto* question =
        dynamic_cast<ZAR::ZCWindow_Confirm*>(windows().FindActiveWindow("GP_Tutorial_Question"));
    ASSERT_NE(question, nullptr);
    // The intro must not wait behind the question; it is queued only once the answer is No.
    EXPECT_TRUE(windows().Queue().empty());
    question->OnButton(ZAR::ZCWindow_Confirm::kNoId);
    ASSERT_EQ(windows().Queue().size(), 1u);
    EXPECT_EQ(windows().Queue().front()->name, "GP_Start");
    EXPECT_TRUE(game->Gameplay().IsRunning());

    // Leaving the game saves the profile.
    app.Shutdown();
    EXPECT_NE(ReadFile(players).find("name=\"Anna\""), std::string::npos);
}

TEST_F(ShippedGame, APressAndReleaseReachTheLevelWhateverTheWindowsDid) {
    Load();
    ASSERT_NE(game->CreatePlayer(L"Anna"), nullptr);
    ASSERT_TRUE(game->StartLevel("pack_01.lvl02"));
    testkit::InputScope input;
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    // The level intro goes, which lets the level run.
    for (int i = 0; i < 40; ++i) game->Update();
    // The intro may have gone by itself in those 40 frames, so it is hidden only if it is still
    // active. The next 40 let the game lift the pause.
    if (ZAR::ZCWindow* intro = windows().FindActiveWindow("GP_Start")) intro->Hide(true);
    for (int i = 0; i < 40; ++i) game->Update();
    ASSERT_FALSE(game->Gameplay().IsPaused());
    // A modal window on top takes every press and release.
    windows().AddWindow(
        testkit::LoadTestWindow(R"(<w _name="Cover" _modal="1" _typeOpen="SH_MOMENTAL"/>)"));
    windows().Show("Cover", true);
    const gcElement* cell = game->Gameplay().Process().CellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    // The mouse handlers take no coordinates, so the pointer has to be over the cell before they
    // are called. Each press and release is likewise set in the input state first and then
    // reported to the game.
    input.MovePointer(static_cast<int32_t>(cell->transform.posX),
                      static_cast<int32_t>(cell->transform.posY));
    game->OnMouseMove();
    input.Press(1);
    game->OnMouseDown(1);
    // One frame with the button held separates the press from the release.
    game->Update();
    input.Release(1);
    game->OnMouseUp(1);
    // Half a second for the stroke to open the cell.
    for (int i = 0; i < 30; ++i) game->Update();
    EXPECT_TRUE(cell->opened) << "the stroke was committed under the window";
}
