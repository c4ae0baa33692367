#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"

namespace ZAR {

class ZCPropertyMap;

// Builds the settings record on first use and resets its clocks and counters.
ZS_ENGINE_SETTINGS* EngineGlobalsInit();
// Creates the engine's instances in order, wires them together (the GL backend into the
// render device, the device's textures and the sound system's sounds into the repository)
// and returns the result of slot 9 (-108 without one).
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
