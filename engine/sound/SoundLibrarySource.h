#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ZAR {

class ZC_SOUND_STREAM;

// Where the sound library takes its sounds: the engine's resource repository. The sound of a
// resource name (plain or "sub-repository entry"), loaded on first use, with one reference
// taken on its resource; none when the resource is missing or not Ogg Vorbis.
ZC_SOUND_STREAM* AcquireLibrarySound(const std::string& path, int32_t bufferCount, bool streamed);
// Gives back one reference of a sound taken with AcquireLibrarySound.
void ReleaseLibrarySound(ZC_SOUND_STREAM* sound);

// Test seam: empty functions restore the repository.
using SoundAcquireFunction =
    std::function<ZC_SOUND_STREAM*(const std::string& path, int32_t bufferCount, bool streamed)>;
using SoundReleaseFunction = std::function<void(ZC_SOUND_STREAM* sound)>;
void SetSoundLibrarySourceForTesting(SoundAcquireFunction acquire, SoundReleaseFunction release);

}  // namespace ZAR
