#pragma once

#include <atomic>

#include "engine/core/ZS_CALLBACK.h"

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

// The last frame delta in seconds (slot 0). The sound thread reads it while the main thread
// writes it, so both go through an atomic reference.
inline float FrameDelta() {
    return std::atomic_ref<float>(g_EngineCallbacks.frameDelta).load(std::memory_order_relaxed);
}
inline void SetFrameDelta(float& target, float delta) {
    std::atomic_ref<float>(target).store(delta, std::memory_order_relaxed);
}

}  // namespace ZAR
