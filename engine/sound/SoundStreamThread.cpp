/*
 * Runs a loop that updates the streams and sleeps until a stop flag is set. The flag is shared by
 * every thread started here, so only one should run at a time.
 */
#include "engine/sound/SoundStreamThread.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_THREAD.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"

namespace ZAR {

namespace {
std::atomic<bool> g_SoundThreadStop{false};
}  // namespace

int32_t SoundStreamThread(void* soundSystem) {
    auto* system = static_cast<ZC_SOUND_SYSTEM*>(soundSystem);
    while (!g_SoundThreadStop.load()) {
        if (system) system->UpdateStreams();
        // A real sleep: the main loop's sleep may be replaced by tests that drive time.
        std::this_thread::sleep_for(std::chrono::milliseconds(kSoundThreadPeriodMs));
    }
    return kResultFinished;
}

ZS_THREAD* StartSoundStreamThread(ZC_SOUND_SYSTEM* soundSystem) {
    // Cleared before the start, or the new thread could see an earlier stop request and end at
    // once.
    g_SoundThreadStop.store(false);
    return StartThread(SoundStreamThread, soundSystem);
}

void StopSoundStreamThread(ZS_THREAD* thread) {
    if (!thread) return;
    // Set before the release, which joins the thread and would otherwise wait for a loop that does
    // not end.
    g_SoundThreadStop.store(true);
    thread->Release();
}

}  // namespace ZAR
