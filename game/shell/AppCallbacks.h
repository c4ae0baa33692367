#pragma once

#include <cstdint>

#include "engine/core/ZC_LOADER.h"

class gcApplication;
class gcLoaderScreen;

// The game's side of the engine's callback table. Static initialisation puts AppMain in slot
// 10; AppMain installs the others (7 AppUpdate, 8 AppRender, 9 AppInit, 14 AppMouseDown,
// 12 AppMouseUp, 16 AppMouseMove, 6 AppExit, 11 AppCloseRequest, 13 AppFocusLost,
// 15 AppFocusGained) and runs the engine.
//
// Threads: every callback runs on the main thread; AppLoaderThread runs once on the loader
// thread, which the loading screen owns. While loading, the main thread touches only the
// loading screen and, after its last splash, the window manager's active stack and queues; the
// loader thread's result is taken only once the loading screen has finished, which needs the
// progress of 100 that the thread writes after its result (a finished loader has its result).

// The process-wide application state: loading until the loading screen has finished, then
// running. Only AppRender changes it, once.
enum AppStateValue : int32_t { APP_LOADING = 0, APP_RUNNING = 1 };

// The exit codes of the application main.
inline constexpr intptr_t kAppExitCode = 100500;
inline constexpr intptr_t kAppStartFailed = -100500;
// The resources that AppExit unmounts after the application's shutdown.
inline constexpr const char* kAppMounts[] = {"data/share/main/other", "data/share/image/gui",
                                             "data", ""};

// 100500 after a run, -100500 when the engine did not start (no loop, no AppExit then).
intptr_t AppMain(intptr_t);
// The archive password (the command line's "archive_password", else the repository's default),
// 60 updates and frames a second, deltas of at most 1/30 s; the application's start-up, then
// the loading screen and its thread. 1, or -112 when the start-up failed.
intptr_t AppInit(intptr_t);
// The loader thread's routine: the game's Init, then its PrepareWindows when that succeeded;
// progress 10, 40, and 100 last whatever happened. 1, or -112 when a step failed.
int32_t AppLoaderThread(ZAR::ZC_LOADER* loader);
// Nothing; all the game's work is done per frame in AppRender. 1.
intptr_t AppUpdate(intptr_t);
// Loading: the loading screen's update and drawing, and when it has finished the loader's
// result (a failed load ends the loop after this frame), AppPostLoad and the switch to
// running. Running: the game's update, the playlists and the game's drawing. Then in both the
// edge sprites. 1.
intptr_t AppRender(intptr_t);
// The cursor, every window refreshed, the first screen ("Title" on the desktop, else the
// packs), the music and the window's title. 1.
intptr_t AppPostLoad();
// Loading: any press skips the current splash. Running: to the game. 1.
intptr_t AppMouseDown(intptr_t code);
intptr_t AppMouseUp(intptr_t code);
intptr_t AppMouseMove(intptr_t);
// Ends the loop after this pass; the window stays open. 1.
intptr_t AppCloseRequest(intptr_t);
// Running: a level that runs, has not ended, is not solved and not paused is paused under the
// pause menu; then the game is saved and muted. 0; 1 while loading; 0 without a game.
intptr_t AppFocusLost(intptr_t);
// Running: the focus advertisement, the volumes back, the lives brought up to date. 0; 1 while
// loading; 0 without a game.
intptr_t AppFocusGained(intptr_t);
// The edition's exit documents; while the loading screen has not finished the process ends
// there with 100500 (the loader thread cannot be stopped and is not waited for); otherwise the
// application's shutdown, the unmounts, the slots and the engine's shutdown. 1.
intptr_t AppExit(intptr_t);

// The application state (APP_LOADING or APP_RUNNING).
int32_t AppState();
// The loading screen; none before AppInit and once loading has finished.
gcLoaderScreen* AppLoaderScreen();
// The loader thread's result as taken when loading finished; 0 before.
int32_t AppLoaderResult();

// AppInit's last step: the loading screen (over the application's window manager) with its
// textures, started on this routine.
void AppStartLoading(ZAR::ZC_LOADER::Routine routine);

// Test seam: the callbacks drive this application (none: gcApplication::Instance()), from the
// start: loading, no loading screen (one left is deleted), no result.
void ResetAppCallbacksForTesting(gcApplication* application);
