#pragma once

#include <mutex>

namespace ZAR {

// The one lock between the sound thread and everything else that touches sounds. It is
// re-entrant, built before main and never destroyed, so a thread may hold it at any time.
// Holding a SoundLock object holds the lock for its scope.
class SoundLock {
public:
    SoundLock() { Mutex().lock(); }
    ~SoundLock() { Mutex().unlock(); }
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;

    static std::recursive_mutex& Mutex();
};

}  // namespace ZAR
