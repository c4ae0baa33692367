#pragma once

#include <cstdint>
#include <functional>

namespace ZAR {
class ZC_SOUND_SYSTEM;
}

namespace testkit {

// Points OpenAL Soft at its null backend; call before the first OpenAL call of the process.
void UseNullSoundDriver();

// Runs sound-thread ticks (every 10 ms) until the condition holds or the time is up; true
// when it held. Without a system only the condition is polled.
bool TickSoundUntil(ZAR::ZC_SOUND_SYSTEM* system, const std::function<bool()>& condition,
                    uint32_t timeoutMs = 5000);

// Milliseconds on a steady clock, for measuring how long a sound played.
int64_t SteadyMilliseconds();

}  // namespace testkit
