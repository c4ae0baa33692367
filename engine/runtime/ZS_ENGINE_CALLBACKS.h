#pragma once

#include "engine/runtime/ZS_CALLBACK.h"

namespace ZAR {

enum EngineCallbackSlot : int {
    kSlotFrameDelta = 0,
    kSlotResourcesNotice = 1,
    kSlotDeviceRestored = 2,
    kSlotLoopStart = 3,
    kSlotStepOnce = 4,
    kSlotReleaseResource = 5,
    kSlotLoopEnd = 6,
    kSlotUpdate = 7,
    kSlotRender = 8,
    kSlotInit = 9,
    kSlotMain = 10,
    kSlotClose = 11,
    kSlotKeyUp = 12,
    kSlotFocusLost = 13,
    kSlotKeyDown = 14,
    kSlotFocusGained = 15,
    kSlotPointerMoved = 16,
    kSlotCount = 17,
};

// The one table through which the engine reaches the application. Slot 0 is the frame
// delta in seconds; slots 1 to 16 hold records owned by whoever installed them.
struct ZS_ENGINE_CALLBACKS {
    float frameDelta = 0.0f;
    ZS_CALLBACK* slots[kSlotCount] = {};
};

extern ZS_ENGINE_CALLBACKS g_EngineCallbacks;

// Raises a slot: nothing (0) without a record or function, else the function's result.
intptr_t RaiseSlot(int slot);
intptr_t RaiseSlot(int slot, intptr_t argument);

// The last frame delta in seconds (slot 0).
inline float FrameDelta() {
    return g_EngineCallbacks.frameDelta;
}

}  // namespace ZAR
