/*
 * Hands out library sounds and takes them back, through the resource repository or through
 * replacement functions when they are set.
 */
#include "engine/sound/SoundLibrarySource.h"

#include "engine/core/Instances.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"

namespace ZAR {

namespace {

// Built on first use, so it is ready whatever the order of static initialisation.
SoundAcquireFunction& TestAcquire() {
    static SoundAcquireFunction acquire;
    return acquire;
}

SoundReleaseFunction& TestRelease() {
    static SoundReleaseFunction release;
    return release;
}

ZC_SOUND_STREAM* AcquireFromRepository(const std::string& path, int32_t bufferCount,
                                       bool streamed) {
    ZS_RESOURCE* resource = g_Repository ? g_Repository->FindQualified(path) : nullptr;
    ZC_SOUND_STREAM* sound = resource ? resource->GetSound(bufferCount, streamed) : nullptr;
    // Counted only when there is a sound, because a caller that gets none has nothing to give back
    // later.
    if (sound) ++resource->referenceCount;
    return sound;
}

void ReleaseToRepository(ZC_SOUND_STREAM* sound) {
    ReleaseLoadedObject(sound);
}

}  // namespace

ZC_SOUND_STREAM* AcquireLibrarySound(const std::string& path, int32_t bufferCount, bool streamed) {
    if (TestAcquire()) return TestAcquire()(path, bufferCount, streamed);
    return AcquireFromRepository(path, bufferCount, streamed);
}

void ReleaseLibrarySound(ZC_SOUND_STREAM* sound) {
    if (!sound) return;
    if (TestRelease()) {
        TestRelease()(sound);
        return;
    }
    ReleaseToRepository(sound);
}

// Set or empty both together: each is checked on its own, so a lone acquire function would have
// its sounds released to the repository.
void SetSoundLibrarySourceForTesting(SoundAcquireFunction acquire, SoundReleaseFunction release) {
    TestAcquire() = std::move(acquire);
    TestRelease() = std::move(release);
}

}  // namespace ZAR
