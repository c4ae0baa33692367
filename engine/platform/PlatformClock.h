#pragma once

#include <cstdint>
#include <functional>

namespace ZAR {

// Steady millisecond count since an arbitrary start; wraps at 2^32.
uint32_t PlatformMilliseconds();
// Sleeps the calling thread.
void PlatformSleep(uint32_t milliseconds);
// Wall-clock seconds since the epoch.
int64_t PlatformWallSeconds();

// Test seams: an empty function restores the real clock.
void SetPlatformClockForTesting(std::function<uint32_t()> clock);
void SetPlatformSleepForTesting(std::function<void(uint32_t)> sleep);
void SetPlatformWallClockForTesting(std::function<int64_t()> clock);

}  // namespace ZAR
