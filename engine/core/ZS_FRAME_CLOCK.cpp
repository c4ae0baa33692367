/*
 * Measures frame time from the platform's millisecond counter: a tick takes the time since the one
 * before, or since Reset, and hands it in seconds to the optional target.
 */
#include "engine/core/ZS_FRAME_CLOCK.h"

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/platform/PlatformClock.h"

namespace ZAR {

ZS_FRAME_CLOCK::ZS_FRAME_CLOCK(float* deltaTarget) : target(deltaTarget) {
    Reset();
}

void ZS_FRAME_CLOCK::Reset() {
    startTime = lastTick = previousTick = PlatformMilliseconds();
    total = delta = 0.0f;
}

float ZS_FRAME_CLOCK::Tick() {
    const uint32_t now = PlatformMilliseconds();
    const uint32_t elapsed = now - previousTick;
    lastTick = previousTick = now;
    delta = static_cast<float>(elapsed) / 1000.0f;
    // The capped value also goes into the total, so after a long stall the total runs behind real
    // time.
    if (maximumDelta != 0.0f && delta > maximumDelta) delta = maximumDelta;
    // The target may be slot 0, which the sound thread reads.
    if (target) SetFrameDelta(*target, delta);
    total += delta;
    return delta;
}

uint32_t FrameClockMilliseconds() {
    return g_FrameClock ? g_FrameClock->lastTick : PlatformMilliseconds();
}

}  // namespace ZAR
