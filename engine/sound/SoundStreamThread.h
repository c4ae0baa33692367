#pragma once

#include <cstdint>

namespace ZAR {

class ZC_SOUND_SYSTEM;
struct ZS_THREAD;

// How often the sound thread refills streamed sounds.
constexpr uint32_t kSoundThreadPeriodMs = 10;

// The sound thread's routine: every 10 ms it updates the sounds of the sound system given as
// argument, until StopSoundStreamThread asks it to end. Its exit code is -113.
int32_t SoundStreamThread(void* soundSystem);

// Starts the sound thread on the given sound system.
ZS_THREAD* StartSoundStreamThread(ZC_SOUND_SYSTEM* soundSystem);
// Asks the thread to end, joins it and releases its record; nothing for none. The sound
// system must outlive this call.
void StopSoundStreamThread(ZS_THREAD* thread);

}  // namespace ZAR
