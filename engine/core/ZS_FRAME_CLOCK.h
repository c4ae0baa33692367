#pragma once

#include <cstdint>

namespace ZAR {

// A millisecond clock whose ticks give the time since the previous tick in seconds.
struct ZS_FRAME_CLOCK {
    float* target = nullptr;  // receives each delta when set
    uint32_t startTime = 0;
    uint32_t lastTick = 0;
    uint32_t previousTick = 0;
    float total = 0.0f;
    float delta = 0.0f;
    float maximumDelta = 0.0f;  // 0 for none

    explicit ZS_FRAME_CLOCK(float* deltaTarget = nullptr);
    // Stamps every time with now.
    void Reset();
    // The delta in seconds, capped at the maximum when one is set; the 32-bit difference
    // survives the counter's wrap.
    float Tick();
};

// The engine frame clock's time of its last tick, in milliseconds (it wraps like the clock);
// the platform's millisecond clock when there is no frame clock.
uint32_t FrameClockMilliseconds();

}  // namespace ZAR
