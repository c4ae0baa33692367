/*
 * Carries the program from start to exit through callbacks that the engine calls. AppMain installs
 * them and runs the loop, AppInit starts the application and then the loader thread, and AppRender
 * shows the loading screen until FinishLoading switches the state to APP_RUNNING. From then on
 * frames, mouse input and focus changes reach the game. AppExit takes everything down again. The
 * handlers share one AppSession, whose state decides what each of them may do.
 */
#include "game/shell/AppCallbacks.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Instances.h"
#include "engine/core/ZCPropertyMap.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/core/ZS_FRAME_CLOCK.h"
#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/loop/Engine.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"
#include "engine/resources/StartupDocument.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcApplication.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcLoaderScreen.h"

namespace {

constexpr int32_t kRate = 60;
// About 0.033 seconds, two frames at kRate; it becomes the frame clock's largest delta.
constexpr float kMaximumDelta = 1.0f / 30.0f;
constexpr uint32_t kClearColor = 0xFF444444;
constexpr float kPlaylistPeriod = 2.5f;
constexpr const char* kWindowTitleKey = "windowname_txt_premium";
constexpr const char* kArchivePasswordKey = "archive_password";
constexpr const char* kExitDocumentKeys[] = {"url_file", "exe_file"};

// What the callbacks hold between calls; main thread only (the loader thread reads only the
// application, which is set before it starts).
struct AppSession {
    gcApplication* application = nullptr;  // none: the process's own
    int32_t state = APP_LOADING;
    std::unique_ptr<gcLoaderScreen> loader;
    int32_t loaderResult = 0;
};

AppSession& Session() {
    // Built at the first call, so it does not depend on the order of static initialisation between
    // source files.
    static AppSession session;
    return session;
}

gcApplication& App() {
    AppSession& session = Session();
    // An application set through ResetAppCallbacksForTesting takes the place of the process's own.
    return session.application ? *session.application : gcApplication::Instance();
}

// The slots AppMain fills, in the order it fills them.
struct SlotEntry {
    int slot;
    ZAR::CallbackFunction function;
};
// The engine's key slots are served by the mouse handlers, which pass the code on to the game as a
// mouse button.
constexpr SlotEntry kSlots[] = {
    {ZAR::kSlotUpdate, &AppUpdate},       {ZAR::kSlotRender, &AppRender},
    {ZAR::kSlotInit, &AppInit},           {ZAR::kSlotKeyDown, &AppMouseDown},
    {ZAR::kSlotKeyUp, &AppMouseUp},       {ZAR::kSlotPointerMoved, &AppMouseMove},
    {ZAR::kSlotLoopEnd, &AppExit},        {ZAR::kSlotClose, &AppCloseRequest},
    {ZAR::kSlotFocusLost, &AppFocusLost}, {ZAR::kSlotFocusGained, &AppFocusGained},
};

// Each slot's new record replaces the one there (static initialisation's close handler).
void InstallSlots() {
    for (const SlotEntry& entry : kSlots) {
        delete ZAR::g_EngineCallbacks.slots[entry.slot];
        ZAR::g_EngineCallbacks.slots[entry.slot] = ZAR::CreateCallback(entry.function);
    }
}

// Deletes the records AppMain installed that are still in their slots.
void RemoveSlots() {
    for (const SlotEntry& entry : kSlots) {
        // A reference to the slot itself, so that clearing it below leaves no pointer to a deleted
        // record.
        ZAR::ZS_CALLBACK*& record = ZAR::g_EngineCallbacks.slots[entry.slot];
        if (record && record->function == entry.function) {
            delete record;
            record = nullptr;
        }
    }
}

std::string ArchivePassword() {
    // A password given on the command line takes precedence over the repository's default.
    if (ZAR::g_CommandLine && ZAR::g_CommandLine->Has(kArchivePasswordKey))
        return ZAR::g_CommandLine->GetString(kArchivePasswordKey);
    return ZAR::ZC_RESOURCE_REPOSITORY::kDefaultArchivePassword;
}

void OpenExitDocuments(const ZAR::ZCPropertyMap& edition) {
    for (const char* key : kExitDocumentKeys) {
        const std::string document = edition.GetString(key);
        if (!document.empty()) ZAR::OpenStartupDocument(document);
    }
}

// The loading screen has finished: the loader's result, the post-load steps, running.
void FinishLoading(AppSession& session) {
    // Read first, because the loader is destroyed at the end of this function.
    session.loaderResult = ZAR::GetLoaderThreadExitCode(session.loader.get());
    // Only the routine's own success counts; a thread still at work would not be success either.
    if (session.loaderResult != ZAR::kResultOk && ZAR::g_Settings) ZAR::g_Settings->running = false;
    // Runs after a failed load too; the cleared running flag is what ends the loop then. The state
    // changes only afterwards, so a handler called during these steps still sees APP_LOADING.
    AppPostLoad();
    session.state = APP_RUNNING;
    session.loader->ReleaseTextures();
    session.loader.reset();
}

void ShowFirstScreen(gcApplication& application, gcGame& game, ZAR::ZCWindowManager& windows) {
    // Mobile platforms skip the title screen and go straight into the game.
    if (application.IsMobilePlatform()) return game.StartGame();
    if (!windows.Show(window_names::kTitle, false))
        std::cerr << "The game has no window \"" << window_names::kTitle
                  << "\": no first screen is shown\n";
}

void StartMusic(ZAR::ZC_SOUND_LIBRARY& sounds) {
    sounds.EnablePlaylistCheck(true);
    ZAR::ZS_SOUND_GROUP* music = sounds.FindGroup(ZAR::ZC_SOUND_LIBRARY::kMusicGroup);
    if (!music) return;
    sounds.SetCheckPeriod(kPlaylistPeriod);
    // Elapsed time starts from zero, so the first check is due a whole period of 2.5 seconds after
    // the music starts.
    sounds.SetElapsed(0.0f);
    music->StartPlaylist();
}

void SetWindowTitle(const std::string& title) {
    // The title goes into the settings as well as to the window, and either may be missing.
    if (ZAR::g_Settings) ZAR::g_Settings->windowTitle = title;
    if (ZAR::g_Window) ZAR::g_Window->SetTitle(title);
}

// A level the player is in the middle of: it runs, has not ended, is not solved or paused.
bool LevelInPlay(const gcGameplay& level) {
    // A solved ratio of 1 excludes a level that is complete but not yet marked as ended.
    return level.IsRunning() && !level.IsEnded() && !level.IsPaused() && level.SolvedRatio() < 1.0f;
}

// Focus changes act only on a running game; otherwise their result: 0 without a game, 1 while
// loading.
std::optional<intptr_t> FocusIgnored(const gcGame* game) {
    if (!game) return 0;
    if (Session().state == APP_LOADING) return 1;
    if (Session().state != APP_RUNNING) return 0;
    // An empty result tells the handler to go on, and also guarantees that the game is not null,
    // so callers use it without another test.
    return std::nullopt;
}

// The loader thread may be anywhere in the loading and cannot be stopped: nothing is shut
// down and nothing waits for it.
[[noreturn]] void EndWhileLoading() {
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(kAppExitCode));
}

[[maybe_unused]] const bool kApplicationMainRegistered = ZAR::RegisterApplicationMain(&AppMain);

}  // namespace

intptr_t AppMain(intptr_t) {
    // The static makes the engine's globals initialise once, however often AppMain is called.
    static ZAR::ZS_ENGINE_SETTINGS* const settings = ZAR::EngineGlobalsInit();
    ZAR::g_Settings = settings;
    // Must come before the engine starts, since AppInit is itself reached through one of these
    // slots.
    InstallSlots();
    if (ZAR::EngineInit("") < 0) return kAppStartFailed;
    if (ZAR::g_RenderDevice) ZAR::g_RenderDevice->clearColor = kClearColor;
    ZAR::EngineRun();
    return kAppExitCode;
}

intptr_t AppInit(intptr_t) {
    // Set ahead of Startup, so that archives opened from there on use this password.
    if (ZAR::g_Repository) ZAR::g_Repository->SetArchivePassword(ArchivePassword());
    if (ZAR::g_Settings) {
        ZAR::g_Settings->updateRate = kRate;
        ZAR::g_Settings->renderRate = kRate;
    }
    if (ZAR::g_FrameClock) ZAR::g_FrameClock->maximumDelta = kMaximumDelta;
    // A failed startup returns before any loader thread exists.
    if (!App().Startup()) return ZAR::kResultLoadFailed;
    AppStartLoading(&AppLoaderThread);
    return ZAR::kResultOk;
}

void AppStartLoading(ZAR::ZC_LOADER::Routine routine) {
    gcRuntime* runtime = App().Runtime();
    AppSession& session = Session();
    session.loader =
        std::make_unique<gcLoaderScreen>(routine, runtime ? &runtime->windowManager : nullptr);
    // The textures are acquired before Start, while the loader thread is not yet running.
    session.loader->AcquireTextures();
    session.loader->Start();
}

int32_t AppLoaderThread(ZAR::ZC_LOADER* loader) {
    // Runs on the loader thread. Progress goes from 10 to 40 once the game is initialised, then to
    // 100; a failed Init skips both the 40 and the window preparation.
    loader->SetProgress(10);
    gcGame* game = App().Game();
    bool loaded = game && game->Init();
    if (loaded) {
        loader->SetProgress(40);
        loaded = game->PrepareWindows();
    }
    // Reported after a failure as well, so full progress does not mean success; only the return
    // value tells.
    loader->SetProgress(100);
    return loaded ? ZAR::kResultOk : ZAR::kResultLoadFailed;
}

intptr_t AppUpdate(intptr_t) {
    // Does no work, because AppRender both updates and draws.
    return 1;
}

intptr_t AppRender(intptr_t) {
    AppSession& session = Session();
    gcApplication& application = App();
    gcGame* game = application.Game();
    // This first switch advances the loading screen or the game; the second one draws it.
    switch (session.state) {
        case APP_LOADING:
            if (session.loader) session.loader->Update();
            break;
        case APP_RUNNING:
            if (game) game->Update();
            if (gcRuntime* runtime = application.Runtime()) runtime->soundLibrary.UpdatePlaylists();
            break;
    }
    // Read again: the loading may have ended in the first half of this frame's work.
    switch (session.state) {
        case APP_LOADING:
            if (session.loader) {
                session.loader->Draw();
                // The state changes inside the drawing half, so the frame that ends the loading
                // still shows the loading screen, and the game gets its first Update and Render in
                // the next one.
                if (session.loader->IsFinished()) FinishLoading(session);
            }
            break;
        case APP_RUNNING:
            if (game) game->Render();
            break;
    }
    // Drawn last, over the loading screen as well as the game.
    application.DrawEdgeSprites();
    return 1;
}

intptr_t AppPostLoad() {
    gcApplication& application = App();
    gcGame* game = application.Game();
    gcRuntime* runtime = application.Runtime();
    if (!game || !runtime) return 1;
    game->ApplyCursorMode();
    // Refreshed before the first screen appears, so that windows such as the title bar already
    // hold the current player's texts.
    for (const auto& window : runtime->windowManager.Windows()) window->Refresh();
    ShowFirstScreen(application, *game, runtime->windowManager);
    StartMusic(runtime->soundLibrary);
    SetWindowTitle(runtime->stringTable.Lookup(kWindowTitleKey));
    return 1;
}

intptr_t AppMouseDown(intptr_t code) {
    AppSession& session = Session();
    if (session.state == APP_LOADING) {
        // A press during loading only skips the splash and is not kept for the game.
        if (session.loader) session.loader->SkipSplash();
    } else if (session.state == APP_RUNNING) {
        if (gcGame* game = App().Game()) game->OnMouseDown(static_cast<int32_t>(code));
    }
    return 1;
}

intptr_t AppMouseUp(intptr_t code) {
    // A release during loading is dropped, but one that comes after the loading reaches the game
    // even if its press did not.
    if (Session().state == APP_RUNNING)
        if (gcGame* game = App().Game()) game->OnMouseUp(static_cast<int32_t>(code));
    return 1;
}

intptr_t AppMouseMove(intptr_t) {
    if (Session().state == APP_RUNNING)
        if (gcGame* game = App().Game()) game->OnMouseMove();
    return 1;
}

intptr_t AppCloseRequest(intptr_t) {
    // Only asks the loop to stop; the teardown is left to AppExit.
    if (ZAR::g_Settings) ZAR::g_Settings->running = false;
    return 1;
}

intptr_t AppFocusLost(intptr_t) {
    gcApplication& application = App();
    gcGame* game = application.Game();
    if (const std::optional<intptr_t> ignored = FocusIgnored(game)) return *ignored;
    // A level that is already paused gets neither a second pause nor another pause menu. The save
    // and the muting below happen either way.
    if (LevelInPlay(game->Gameplay())) {
        game->ExecuteCommand("gameplay::pause");
        game->Runtime().windowManager.Show(window_names::kPauseMenu, false);
    }
    game->SaveGame();
    application.MuteSound();
    return 0;
}

intptr_t AppFocusGained(intptr_t) {
    gcApplication& application = App();
    gcGame* game = application.Game();
    if (const std::optional<intptr_t> ignored = FocusIgnored(game)) return *ignored;
    game->ExecuteCommand("focus_lost::show_ad");
    application.RestoreVolumes();
    // A level paused when the focus went is not resumed here; its pause menu stays for the player
    // to close.
    if (gcPlayer* player = game->CurrentPlayer()) player->health.Update();
    return 0;
}

intptr_t AppExit(intptr_t) {
    AppSession& session = Session();
    gcApplication& application = App();
    // Comes first because the edition belongs to the application, and because EndWhileLoading
    // below does not return.
    OpenExitDocuments(application.Edition());
    if (session.loader) {
        // A loader that has not finished ends the process here, so the shutdown below never runs
        // beside its thread.
        if (!session.loader->IsFinished()) EndWhileLoading();
        session.loader->ReleaseTextures();
        session.loader.reset();
    }
    application.Shutdown();
    if (ZAR::g_Repository) {
        // Follows the application's shutdown, so that resources released there can be collected,
        // and comes before the mounts are removed.
        ZAR::g_Repository->CollectResourceGarbage();
        for (const char* mount : kAppMounts) ZAR::g_Repository->UnmountRepository(mount);
    }
    RemoveSlots();
    ZAR::EngineShutdown();
    return 1;
}

int32_t AppState() {
    return Session().state;
}

gcLoaderScreen* AppLoaderScreen() {
    return Session().loader.get();
}

int32_t AppLoaderResult() {
    return Session().loaderResult;
}

void ResetAppCallbacksForTesting(gcApplication* application) {
    AppSession& session = Session();
    // The loader goes before the application is replaced, because its thread reads the
    // application. Passing null brings back the process's own.
    session.loader.reset();
    session.application = application;
    session.state = APP_LOADING;
    session.loaderResult = 0;
}
