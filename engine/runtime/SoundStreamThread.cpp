/*
 * Runs a loop that keeps the sound system's streams updated, sleeping between passes, until a stop
 * flag is raised. Every thread started here shares that one flag.
 */
#include "engine/runtime/SoundStreamThread.h"

#include <atomic>

#include "engine/platform/PlatformClock.h"
#include "engine/runtime/ZC_SOUND_SYSTEM.h"
#include "engine/runtime/ZS_CALLBACK.h"
#include "engine/runtime/ZS_THREAD.h"

namespace ZAR {

namespace {
std::atomic<bool> g_SoundThreadStop{false};
}  // namespace

int32_t SoundStreamThread(void* soundSystem) {
    auto* system = static_cast<ZC_SOUND_SYSTEM*>(soundSystem);
    while (!g_SoundThreadStop.load()) {
        if (system) system->UpdateStreams();
        PlatformSleep(kSoundThreadPeriodMs);
    }
    return kResultFinished;
}

ZS_THREAD* StartSoundStreamThread(ZC_SOUND_SYSTEM* soundSystem) {
    // Cleared before the thread starts, or the flag left by an earlier stop would end the new loop
    // at once.
    g_SoundThreadStop.store(false);
    return StartThread(SoundStreamThread, soundSystem);
}

void StopSoundStreamThread(ZS_THREAD* thread) {
    if (!thread) return;
    g_SoundThreadStop.store(true);
    thread->Release();
}

}  // namespace ZAR
