/*
 * Keeps sound tests off real audio devices and lets them wait, with a time limit, for something to
 * happen in the streams.
 */
#include "tests/support/SoundDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/sound/ZC_SOUND_SYSTEM.h"

namespace testkit {

void UseNullSoundDriver() {
    // The 1 replaces any value already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
}

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TickSoundUntil(ZAR::ZC_SOUND_SYSTEM* system, const std::function<bool()>& condition,
                    uint32_t timeoutMs) {
    const int64_t end = SteadyMilliseconds() + timeoutMs;
    // The condition is checked before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (SteadyMilliseconds() > end) return false;
        if (system) system->UpdateStreams();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testkit
