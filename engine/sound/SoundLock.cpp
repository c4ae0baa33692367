#include "engine/sound/SoundLock.h"

namespace ZAR {

std::recursive_mutex& SoundLock::Mutex() {
    // Deliberately leaked: the sound thread may still take it while statics are destroyed.
    static std::recursive_mutex* const lock = new std::recursive_mutex;
    return *lock;
}

namespace {
// Builds the lock during static initialisation, before main.
[[maybe_unused]] const bool g_SoundLockBuilt = (SoundLock::Mutex(), true);
}  // namespace

}  // namespace ZAR
