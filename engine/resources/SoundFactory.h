#pragma once

#include <cstddef>
#include <cstdint>

namespace ZAR {

class ZC_SOUND_STREAM;

// How the resource repository makes and frees sounds; the sound system provides it.
// Its owner clears it from the repository (SetSoundFactory(nullptr)) before it goes.
class SoundFactory {
public:
    virtual ~SoundFactory() = default;
    // A registered sound that decodes from the bytes, which stay valid until RemoveStream
    // returns; none when they are not Ogg Vorbis.
    virtual ZC_SOUND_STREAM* CreateStream(const uint8_t* bytes, size_t size, int bufferCount,
                                          bool whole) = 0;
    // Stops the sound, removes it from the sound list under SoundLock and deletes it.
    virtual void RemoveStream(ZC_SOUND_STREAM* sound) = 0;
};

}  // namespace ZAR
