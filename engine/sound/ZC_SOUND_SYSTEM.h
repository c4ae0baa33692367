#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/resources/SoundFactory.h"
#include "engine/sound/ZC_SOUND_STREAM.h"

namespace ZAR {

class ZC_SOUND_SYSTEM;

// The resource repository's way to make and free sounds on a sound system.
class SoundSystemSoundFactory : public SoundFactory {
public:
    explicit SoundSystemSoundFactory(ZC_SOUND_SYSTEM& system) : system_(system) {}
    ZC_SOUND_STREAM* CreateStream(const uint8_t* bytes, size_t size, int bufferCount,
                                  bool whole) override;
    void RemoveStream(ZC_SOUND_STREAM* sound) override;

private:
    ZC_SOUND_SYSTEM& system_;
};

// The engine's one OpenAL device and context with the list of every sound. The list owns
// its sounds: RemoveStream stops and deletes one, Close deletes all that are left.
class ZC_SOUND_SYSTEM {
public:
    ZC_SOUND_SYSTEM();
    ~ZC_SOUND_SYSTEM();
    ZC_SOUND_SYSTEM(const ZC_SOUND_SYSTEM&) = delete;
    ZC_SOUND_SYSTEM& operator=(const ZC_SOUND_SYSTEM&) = delete;

    // 1, or -1 when the device cannot be opened. No name opens the default output device.
    int32_t Open(const char* deviceName = nullptr);
    bool IsOpen() const { return context_ != nullptr; }

    // A new sound decoding the given bytes, which must stay alive until the sound is removed;
    // none when they are not Ogg Vorbis. A whole sound is decoded into one buffer at once.
    ZC_SOUND_STREAM* CreateStream(const uint8_t* bytes, size_t size, int32_t bufferCount,
                                  bool whole);
    // 1 when the sound was in the list: it is stopped, taken out and deleted; else -1.
    int32_t RemoveStream(ZC_SOUND_STREAM* sound);
    // Stops and deletes every sound, then releases the context and the device.
    void Close();

    // One tick of the sound thread: updates every sound under SoundLock.
    void UpdateStreams();
    size_t StreamCount() const;
    // What the resource repository makes its sounds with; lives as long as the system.
    SoundFactory* GetSoundFactory() { return &factory_; }
    ALCenum LastContextError() const { return lastError_; }

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    // The listener sits on the sources (all at the origin) facing -z with y up, so a mono
    // sound plays centred at its full gain.
    ALfloat listenerPosition_[3] = {0.0f, 0.0f, 0.0f};
    ALfloat listenerVelocity_[3] = {0.0f, 0.0f, 0.0f};
    ALfloat listenerOrientation_[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    ALCenum lastError_ = ALC_NO_ERROR;
    std::vector<std::unique_ptr<ZC_SOUND_STREAM>> streams_;
    SoundSystemSoundFactory factory_{*this};
};

// The caption and text shown when no sound device could be opened.
extern const char* const kNoSoundCaption;
extern const char* const kNoSoundText;

// Creates the sound system and opens it; when that fails, shows the no-sound warning and
// returns the system anyway, on which every sound operation does nothing.
std::unique_ptr<ZC_SOUND_SYSTEM> CreateSoundSystem(const char* deviceName = nullptr);

}  // namespace ZAR
