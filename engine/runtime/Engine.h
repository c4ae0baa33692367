#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ZS_ENGINE_CALLBACKS.h"
#include "engine/runtime/ZS_FRAME_CLOCK.h"

namespace ZAR {

struct ZS_INPUT_STATE;
struct ZS_THREAD;
class ZC_WINDOW;
class ZC_RENDER_DEVICE;
class ZC_SOUND_SYSTEM;
class ZC_RESOURCE_REPOSITORY;
class ZCPropertyMap;

// The engine's one settings and state record.
struct ZS_ENGINE_SETTINGS {
    bool fullScreen = false;
    bool keepAspect = false;
    bool running = false;
    std::string windowTitle = "Korvane Game";
    std::string applicationName = "Korvane";
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    int32_t gameWidth = 1024;
    int32_t gameHeight = 768;
    int32_t measuredRenderRate = 0;
    int32_t renderRate = 60;  // 0 renders every updated pass
    int32_t measuredUpdateRate = 0;
    int32_t updateRate = 0;  // 0 is unpaced
    float renderAccumulator = 0.0f;
    float updateAccumulator = 0.0f;
    ZS_FRAME_CLOCK pacingClock;
    int32_t renderCount = 0;
    int32_t updateCount = 0;
    ZS_THREAD* soundThread = nullptr;
    // Whether the update step of this pass ran an update; a pass without one renders
    // nothing, so the game clock never runs ahead of real time.
    bool updatedThisPass = false;

    // The update step's pacing: true when an update is due now; otherwise sleeps until it is.
    bool PaceUpdate();
};

// The engine's single instances; empty before EngineInit and after EngineShutdown.
extern ZS_ENGINE_SETTINGS* g_Settings;
extern ZS_INPUT_STATE* g_Input;
extern ZC_WINDOW* g_Window;
extern ZC_RENDER_DEVICE* g_RenderDevice;
extern ZS_FRAME_CLOCK* g_FrameClock;
extern ZC_SOUND_SYSTEM* g_SoundSystem;
extern ZC_RESOURCE_REPOSITORY* g_Repository;
extern ZCPropertyMap* g_CommandLine;
extern std::string g_EngineMessage;

// Builds the settings record on first use and resets its clocks and counters.
ZS_ENGINE_SETTINGS* EngineGlobalsInit();
// Creates the engine's instances in order and returns the result of slot 9 (-108 without one).
intptr_t EngineInit(const std::string& title);
// The paced loop: update and render steps while running; slots 3 and 6 around it.
void EngineRun();
int32_t EngineUpdateStep();
void EngineRenderStep();
// Slot 4: one update and one render step; -109 when not running.
intptr_t EngineStepOnce(intptr_t);
// Slot 5: nothing raises it; gives 0.
intptr_t ReleaseResourceByName(intptr_t name);
void EngineSetDisplayMode(bool fullScreen);
int32_t EngineShutdown();

// The command line: "-key value" pairs; a key followed by a key is true; a last key without
// a value is dropped.
void ParseCommandLine(int argc, const char* const* argv, ZCPropertyMap& map);
void SetGlobalPropertyString(const std::string& key, const std::string& text);

// Installs the application main in slot 10 and the default close handler in slot 11.
// Called during static initialisation; returns true so it can initialise a static.
bool RegisterApplicationMain(CallbackFunction applicationMain);
// Ends the process at once with -100500.
intptr_t DefaultCloseHandler(intptr_t);
// The process entry's work: fill the command-line map, raise slot 10, return its result.
int EngineMain(int argc, const char* const* argv);

}  // namespace ZAR
