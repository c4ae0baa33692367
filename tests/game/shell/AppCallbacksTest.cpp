// The game's callbacks between the engine and the game: the frame through loading and the
// switch to running, the loader's result, presses while loading, focus changes and the end of
// a run while loading. On the recording device; the runs of the whole program are in
// GameRunTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/ZC_LOADER.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/resources/StartupDocument.h"
#include "game/gameplay/gcElement.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/game/shell/ShellFixtures.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/TestRepository.h"

namespace {

namespace fs = std::filesystem;
using namespace shell_testing;

// A loader routine that writes its last progress and then waits to be let go before it
// returns its result, so the main thread sees a progress of 100 written by a routine that
// has not finished.
std::atomic<bool> g_LetGo{false};
std::atomic<int32_t> g_HeldResult{ZAR::kResultOk};

int32_t HeldRoutine(ZAR::ZC_LOADER* loader) {
    loader->SetProgress(100);
    while (!g_LetGo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return g_HeldResult.load();
}

// Polls until the condition holds; false after five seconds.
template <class Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 5000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

// A frame of a tenth of a second.
void Frame() {
    testkit::FrameDeltaScope delta(0.1f);
    AppRender(0);
}

// A small started game (no loading screen description, so no splash and no fade window) with
// a window "Title" that logs what it is asked to do; the callbacks drive it.
class AppFrames : public ::testing::Test {
protected:
    explicit AppFrames(const std::function<void(ApplicationScene&)>& moreFiles = {})
        : scene(moreFiles) {
        g_LetGo = false;
        ZAR::g_Settings->running = true;
        ResetAppCallbacksForTesting(&scene.app);
        scene.AddWindow(window_names::kTitle);
    }
    ~AppFrames() override {
        g_LetGo = true;
        ResetAppCallbacksForTesting(nullptr);
    }

    // The loading screen on the held routine, once the routine has written its 100.
    void StartHeldLoading(int32_t result) {
        g_HeldResult = result;
        AppStartLoading(&HeldRoutine);
        ASSERT_NE(AppLoaderScreen(), nullptr);
        ASSERT_TRUE(WaitFor([] { return AppLoaderScreen()->Progress() == 99; }))
            << "a routine that has not returned is held below 100";
    }
    bool Logged(const std::string& entry) const {
        return std::find(scene.log.begin(), scene.log.end(), entry) != scene.log.end();
    }
    void LetGo() {
        g_LetGo = true;
        ASSERT_TRUE(WaitFor([] { return AppLoaderScreen()->Progress() >= 100; }));
    }

    GameScene scene;
};

TEST_F(AppFrames, TheResultIsTakenOnlyFromAFinishedRoutineAndAFailedLoadStillEndsInTheGame) {
    for (const int32_t result : {ZAR::kResultOk, ZAR::kResultLoadFailed}) {
        SCOPED_TRACE(result);
        ResetAppCallbacksForTesting(&scene.app);
        ZAR::g_Settings->running = true;
        ZAR::g_Settings->windowTitle.clear();
        g_LetGo = false;
        StartHeldLoading(result);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(AppState(), APP_LOADING);
        EXPECT_EQ(AppLoaderResult(), 0) << "nothing is taken while the routine runs";

        LetGo();
        scene.log.clear();
        Frame();  // the loading screen reports finished
        EXPECT_EQ(AppState(), APP_RUNNING);
        EXPECT_EQ(AppLoaderScreen(), nullptr);
        EXPECT_EQ(AppLoaderResult(), result);
        EXPECT_EQ(ZAR::g_Settings->running, result == ZAR::kResultOk)
            << "a failed load ends the loop after this frame";
        // The post-load step ran either way: the title is on its way and the window is named.
        EXPECT_TRUE(Logged("Title:showBegin"));
        EXPECT_EQ(ZAR::g_Settings->windowTitle, "Nonograms");
        EXPECT_FALSE(Logged("Title:update") || Logged("Title:render"))
            << "neither the game's update nor its drawing ran in this frame";

        Frame();
        EXPECT_TRUE(Logged("Title:update") && Logged("Title:render"));
        scene.Windows().FindWindow(window_names::kTitle)->Hide(true);
    }
}

// Two splashes of the default two seconds.
class AppFramesWithSplashes : public AppFrames {
protected:
    AppFramesWithSplashes()
        : AppFrames([](ApplicationScene& files) {
              files.scene.resources.WritePng("splash.png", 4, 4);
              files.Write("data/share/main/other/screen_loading.xml",
                          "<screen_loading><splashes><a><FILE>splash.png</FILE></a>"
                          "<b><FILE>splash.png</FILE></b></splashes></screen_loading>");
          }) {}
};

TEST_F(AppFramesWithSplashes, APressWhileLoadingSkipsASplashWhateverItsCode) {
    StartHeldLoading(ZAR::kResultOk);
    gcLoaderScreen& screen = *AppLoaderScreen();
    ASSERT_EQ(screen.splashes.size(), 2u);
    LetGo();
    Frame();
    AppMouseDown(65);
    EXPECT_EQ(screen.splashIndex, 1);
    AppMouseUp(65);
    AppMouseMove(0);
    EXPECT_EQ(screen.splashIndex, 1) << "releases and moves skip nothing";
    Frame();
    EXPECT_EQ(AppState(), APP_LOADING) << "the second splash still has its time";
    AppMouseDown(4);
    AppMouseDown(1);  // nothing left: counts, shows nothing
    EXPECT_EQ(screen.splashIndex, 3);
    for (int i = 0; i < 3 && AppState() == APP_LOADING; ++i) Frame();
    EXPECT_EQ(AppState(), APP_RUNNING) << "the loading ends once the last splash is gone";
}

// The focus while there is no game yet and while loading.
TEST_F(AppFrames, FocusChangesBeforeTheGameRunsDoNothing) {
    gcApplication unstarted;
    ResetAppCallbacksForTesting(&unstarted);
    EXPECT_EQ(AppFocusLost(0), 0);
    EXPECT_EQ(AppFocusGained(0), 0);

    ResetAppCallbacksForTesting(&scene.app);
    StartHeldLoading(ZAR::kResultOk);
    EXPECT_EQ(AppFocusLost(0), 1);
    EXPECT_EQ(AppFocusGained(0), 1);
    EXPECT_FALSE(fs::exists(scene.SettingsFolder())) << "nothing is saved while loading";
}

// Ending the loop before loading has finished: the exit documents, then the process ends with
// the main's code at once (the loader thread cannot be stopped and is not waited for).
TEST_F(AppFrames, ClosingWhileLoadingOpensTheExitDocumentsAndEndsTheProcessWith100500) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testkit::WriteFile(scene.scene.resources.Root() / "readme.txt", "read me");
    scene.app.Edition().SetString("url_file", "readme.txt");
    scene.app.Edition().SetString("exe_file", "../elsewhere.txt");
    EXPECT_EXIT(
        {
            ZAR::SetDocumentOpenerForTesting([](const std::string& path) {
                std::fprintf(stderr, "opened %s\n", path.c_str());
                return true;
            });
            StartHeldLoading(ZAR::kResultOk);
            AppExit(0);
        },
        testing::ExitedWithCode(100500 & 0xff),
        "opened [^\n]*/readme\\.txt\n.*\"\\.\\./elsewhere\\.txt\" not opened");
}

// The shipped game loaded by AppInit and the frames, as the engine runs them, every splash
// skipped by a press; then running. A profile plays the second level of the first pack.
class RunningGame : public ::testing::Test, protected ShippedGameScopes {
protected:
    void SetUp() override {
        ResetAppCallbacksForTesting(&app);
        ASSERT_EQ(AppInit(0), 1);
        ASSERT_NE(AppLoaderScreen(), nullptr);
        const auto start = std::chrono::steady_clock::now();
        while (AppState() == APP_LOADING &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            AppMouseDown(1);
            Frame();
            ZAR::RunMainThreadRequests();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(AppState(), APP_RUNNING);
        ASSERT_EQ(AppLoaderResult(), ZAR::kResultOk);
        game = app.Game();
        ASSERT_NE(game->CreatePlayer(L"Anna"), nullptr);
    }
    void TearDown() override {
        ResetAppCallbacksForTesting(nullptr);
        app.Shutdown();
    }

    enum class Level { kNone, kInPlay, kPaused, kLost, kSolved };
    // The second level of the first pack started and brought to that state.
    void Prepare(Level level) {
        if (level == Level::kNone) return;
        ASSERT_TRUE(game->StartLevel("pack_01.lvl02"));
        // The level runs once its intro has gone.
        for (int i = 0; i < 10; ++i) Frame();
        if (ZAR::ZCWindow* intro = Windows().FindActiveWindow(window_names::kLevelIntro))
            intro->Hide(true);
        for (int i = 0; i < 10; ++i) Frame();
        ASSERT_FALSE(game->Gameplay().IsPaused());
        if (level == Level::kPaused) game->ExecuteCommand("gameplay::pause");
        if (level == Level::kLost) {
            ClickCells(kAllCells,
                       [](const gcElement& cell) { return cell.type == GEElement::Cross; });
            ASSERT_TRUE(game->Gameplay().IsEnded()) << "too many wrong cells";
            ASSERT_LT(game->Gameplay().SolvedRatio(), 1.0f);
        }
        if (level == Level::kSolved) {
            ClickCells(kFilledCells, [](const gcElement&) { return true; });
            ASSERT_GE(game->Gameplay().SolvedRatio(), 1.0f);
        }
    }
    ZAR::ZCWindowManager& Windows() { return app.Runtime()->windowManager; }
    bool PauseMenuShown() { return Windows().FindActiveWindow(window_names::kPauseMenu); }
    float MusicVolume() {
        return app.Runtime()->soundLibrary.FindGroup(ZAR::ZC_SOUND_LIBRARY::kMusicGroup)->volume;
    }
    // The cells of the layer that pass the filter opened with a left click each, as the pump
    // passes them on, until the level ends.
    void ClickCells(CellLayer layer, bool (*filter)(const gcElement&)) {
        for (gcElement* cell : game->Gameplay().Process().Cells(layer)) {
            if (game->Gameplay().IsEnded()) return;
            if (!filter(*cell)) continue;
            input.MovePointer(static_cast<int32_t>(cell->transform.posX),
                              static_cast<int32_t>(cell->transform.posY));
            AppMouseMove(0);
            input.Press(1);
            AppMouseDown(1);
            Frame();
            input.Release(1);
            AppMouseUp(1);
            for (int i = 0; i < 5; ++i) Frame();
        }
    }

    testkit::InputScope input;
    gcApplication app;
    gcGame* game = nullptr;
};

TEST_F(RunningGame, FocusLossPausesUnderThePauseMenuOnlyALevelInPlayAndAlwaysSavesAndMutes) {
    const struct {
        const char* what;
        Level level;
        bool paused;
    } cases[] = {
        {"no level", Level::kNone, false},
        {"a level in play", Level::kInPlay, true},
        {"a level paused already", Level::kPaused, false},
        {"a lost level", Level::kLost, false},
        {"a solved level", Level::kSolved, false},
    };
    const fs::path players = fs::path(app.GetSettingsFolder()) / "players.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare(c.level);
        const bool wasPaused = game->Gameplay().IsPaused();
        fs::remove(players);

        EXPECT_EQ(AppFocusLost(0), 0);
        EXPECT_EQ(game->Gameplay().IsPaused(), c.paused || wasPaused);
        EXPECT_EQ(PauseMenuShown(), c.paused);
        EXPECT_TRUE(fs::exists(players)) << "saved";
        EXPECT_EQ(MusicVolume(), 0.0f) << "muted";
        // The window system often says it twice: the second finds the level paused.
        EXPECT_EQ(AppFocusLost(0), 0);
        EXPECT_EQ(PauseMenuShown(), c.paused);

        EXPECT_EQ(AppFocusGained(0), 0);
        EXPECT_EQ(MusicVolume(), game->CurrentPlayer()->musicVolume) << "the volumes come back";
        EXPECT_EQ(game->Gameplay().IsPaused(), c.paused || wasPaused) << "the player resumes";

        if (c.level != Level::kNone) game->ExecuteCommand("gameplay::close");
        if (ZAR::ZCWindow* menu = Windows().FindActiveWindow(window_names::kPauseMenu))
            menu->Hide(true);
        for (int i = 0; i < 5; ++i) Frame();
    }
}

}  // namespace
