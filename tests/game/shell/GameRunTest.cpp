// The whole program in this process: the application main on the shipped Resources, with the
// real window (SDL offscreen), GL, sound (OpenAL's null driver) and loop, a settings folder of
// its own. The loading screen runs to its end, the title comes up, and closing the window
// ends the run with the main's own code after the game was saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/ZC_LOADER.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/loop/Engine.h"
#include "engine/resources/StartupDocument.h"
#include "game/shell/AppCallbacks.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/LoopHook.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/SoundDriver.h"
#include "tests/support/TestRepository.h"

namespace {

namespace fs = std::filesystem;

// The slots the application main fills.
constexpr int kApplicationSlots[] = {ZAR::kSlotUpdate,     ZAR::kSlotRender, ZAR::kSlotInit,
                                     ZAR::kSlotKeyDown,    ZAR::kSlotKeyUp,  ZAR::kSlotPointerMoved,
                                     ZAR::kSlotLoopEnd,    ZAR::kSlotClose,  ZAR::kSlotFocusLost,
                                     ZAR::kSlotFocusGained};

// About 30 s of frames at 60 a second: a run that gets no further has failed.
constexpr int kFrameLimit = 60 * 30;
// Frames of the title, once the fade window has gone, before the picture and the close.
constexpr int kTitleFrames = 20;

// What the run showed, frame by frame.
struct RunRecord {
    int frames = 0;
    int loadingFrames = 0;
    int fadeFrames = 0;          // loading frames with the fade window shown
    int32_t resultAtSwitch = 0;  // the loader's result in the frame loading finished
    bool switched = false;
    int titleFrames = 0;
    bool closeAsked = false;
    std::string settingsFolder;
};

void Capture(const std::string& name) {
    EXPECT_FALSE(testkit::WriteFramePng(testkit::ReadFrame(*ZAR::g_RenderDevice), name).empty());
}

// The window is asked to close as the window system asks it.
void AskToClose() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// One rendered frame of the run.
void Observe(gcApplication& app, RunRecord& run) {
    ZAR::ZCWindowManager& windows = app.Runtime()->windowManager;
    const bool fadeActive = windows.FindActiveWindow(window_names::kFade) != nullptr;
    ++run.frames;
    if (AppState() == APP_LOADING) {
        ++run.loadingFrames;
        if (run.loadingFrames == 30) Capture("game_run_loading_splash");
        // Half-way through the fade window's show, over the last splash's fade.
        if (fadeActive && ++run.fadeFrames == 10) Capture("game_run_loading_fade");
    } else if (!run.switched) {
        run.switched = true;
        run.resultAtSwitch = AppLoaderResult();
    } else if (!fadeActive && windows.FindActiveWindow(window_names::kTitle) &&
               ++run.titleFrames == kTitleFrames) {
        Capture("game_run_title");
    }
    if ((run.titleFrames >= kTitleFrames || run.frames > kFrameLimit) && !run.closeAsked) {
        run.closeAsked = true;
        AskToClose();
    }
}

TEST(GameRun, TheShippedGameLoadsShowsTheTitleAndIsSavedWhenClosed) {
    testkit::UseNullSoundDriver();
    testkit::ShippedStartFolder startFolder;
    testkit::TempDir dataHome("game-run");
    testkit::EnvironmentScope xdg("XDG_DATA_HOME", dataHome.path().string());
    gcApplication app;
    ResetAppCallbacksForTesting(&app);
    std::vector<std::string> documents;  // the shipped edition names none
    ZAR::SetDocumentOpenerForTesting([&](const std::string& path) {
        documents.push_back(path);
        return true;
    });

    RunRecord run;
    testkit::LoopHook hook({
        .loopStart = [&] { run.settingsFolder = app.GetSettingsFolder(); },
        .afterRender = [&] { Observe(app, run); },
    });
    const intptr_t result = AppMain(0);

    EXPECT_EQ(result, 100500);
    EXPECT_GT(run.loadingFrames, 60) << "the two splashes take their time";
    EXPECT_GT(run.fadeFrames, 0) << "loading ends through the fade window";
    EXPECT_TRUE(run.switched);
    EXPECT_EQ(run.resultAtSwitch, ZAR::kResultOk);
    EXPECT_EQ(run.titleFrames, kTitleFrames) << "the title came up";
    ASSERT_FALSE(run.settingsFolder.empty());
    for (const char* file : {"game.xml", "players.xml"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(run.settingsFolder) / file)) << file;
    EXPECT_TRUE(documents.empty());
    EXPECT_EQ(ZAR::g_RenderDevice, nullptr) << "the engine was shut down";
    for (const int slot : kApplicationSlots)
        EXPECT_EQ(ZAR::g_EngineCallbacks.slots[slot], nullptr) << "slot " << slot;
    ZAR::SetDocumentOpenerForTesting({});
    ResetAppCallbacksForTesting(nullptr);
}

// Closed in its first frame, while the loading screen runs (and the loader thread is at work):
// the process ends at once with the main's code, and nothing crashes on the way.
TEST(GameRun, ClosedWhileLoadingTheProcessEndsWith100500) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testkit::UseNullSoundDriver();
    testkit::ShippedStartFolder startFolder;
    testkit::TempDir dataHome("game-run");
    testkit::EnvironmentScope xdg("XDG_DATA_HOME", dataHome.path().string());
    EXPECT_EXIT(
        {
            testkit::LoopHook hook({.loopStart = {}, .afterRender = [] { AskToClose(); }});
            AppMain(0);
            std::fprintf(stderr, "the main returned\n");
            std::_Exit(1);
        },
        testing::ExitedWithCode(100500 & 0xff), "");
    EXPECT_TRUE(fs::is_empty(dataHome.path())) << "nothing was saved";
}

// The application's start-up fails (no edition of that name): the main gives -100500 and the
// loop never runs.
TEST(GameRun, AStartupThatFailsGivesMinus100500WithoutALoop) {
    testkit::UseNullSoundDriver();
    testkit::ResourceFolder folder;
    folder.Write("data/game.xml", R"(<o><o key="edition" value="missing"/></o>)");
    folder.Write("data/share/main/other/editions.xml", R"(<editions><edition>
        <p key="type" value="desk"/><p key="gameplay" value="data/share/main/other game.xml"/>
    </edition></editions>)");
    folder.Write("data/share/main/other/game.xml", "<gameplay/>");
    gcApplication app;
    ResetAppCallbacksForTesting(&app);
    bool looped = false;
    testkit::LoopHook hook({.loopStart = [&] { looped = true; }, .afterRender = {}});

    testing::internal::CaptureStderr();
    EXPECT_EQ(AppMain(0), -100500);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has no edition \"missing\""),
              std::string::npos);
    EXPECT_FALSE(looped);
    EXPECT_EQ(AppLoaderScreen(), nullptr);
    EXPECT_EQ(AppState(), APP_LOADING);

    // The engine is left as start-up left it; this test takes it down.
    ZAR::EngineShutdown();
    for (const int slot : kApplicationSlots) {
        delete ZAR::g_EngineCallbacks.slots[slot];
        ZAR::g_EngineCallbacks.slots[slot] = nullptr;
    }
    ResetAppCallbacksForTesting(nullptr);
}

}  // namespace
