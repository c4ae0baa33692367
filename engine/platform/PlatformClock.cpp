/*
 * Supplies steady time, wall time and sleep, each through a replacement function when one is set
 * and the system otherwise. The replacements sit in function-local statics, so they are
 * constructed at first use, whatever the order in which other static objects start. They are read
 * and set without a lock, so set them before other threads use the clock.
 */
#include "engine/platform/PlatformClock.h"

#include <chrono>
#include <thread>

namespace ZAR {
namespace {

std::function<uint32_t()>& ClockOverride() {
    static std::function<uint32_t()> clock;
    return clock;
}

std::function<void(uint32_t)>& SleepOverride() {
    static std::function<void(uint32_t)> sleep;
    return sleep;
}

std::function<int64_t()>& WallOverride() {
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

uint32_t PlatformMilliseconds() {
    if (ClockOverride()) return ClockOverride()();
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits. Unsigned differences stay right across the wrap: 5 - 4294967290 gives
    // 11.
    return static_cast<uint32_t>(ms);
}

void PlatformSleep(uint32_t milliseconds) {
    // The replacement stands in for the whole wait, so the thread blocks only if the replacement
    // does.
    if (SleepOverride()) return SleepOverride()(milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t PlatformWallSeconds() {
    if (WallOverride()) return WallOverride()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SetPlatformClockForTesting(std::function<uint32_t()> clock) {
    ClockOverride() = std::move(clock);
}
void SetPlatformSleepForTesting(std::function<void(uint32_t)> sleep) {
    SleepOverride() = std::move(sleep);
}
void SetPlatformWallClockForTesting(std::function<int64_t()> clock) {
    WallOverride() = std::move(clock);
}

}  // namespace ZAR
