#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ZS_FRAME_CLOCK.h"

namespace ZAR {

struct ZS_THREAD;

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

}  // namespace ZAR
