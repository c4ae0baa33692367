/*
 * Holds the OpenAL device, its context and the list that owns the sounds. Open has to come before
 * CreateStream for a sound to be heard, because each sound takes the current context when it is
 * opened; without one it is still listed but silent. Changes to the list and the updates of its
 * sounds run under SoundLock, so an update never meets a half-changed list.
 */
#include "engine/sound/ZC_SOUND_SYSTEM.h"

#include <algorithm>

#include "engine/platform/PlatformMessageBox.h"
#include "engine/sound/SoundLock.h"

namespace ZAR {

const char* const kNoSoundCaption = "Warning";
const char* const kNoSoundText =
    "No sound device has been detected. The game will continue without audio.";

ZC_SOUND_STREAM* SoundSystemSoundFactory::CreateStream(const uint8_t* bytes, size_t size,
                                                       int bufferCount, bool whole) {
    return system_.CreateStream(bytes, size, bufferCount, whole);
}

void SoundSystemSoundFactory::RemoveStream(ZC_SOUND_STREAM* sound) {
    system_.RemoveStream(sound);
}

ZC_SOUND_SYSTEM::ZC_SOUND_SYSTEM() = default;

ZC_SOUND_SYSTEM::~ZC_SOUND_SYSTEM() {
    Close();
}

int32_t ZC_SOUND_SYSTEM::Open(const char* deviceName) {
    SoundLock lock;
    // An open system stays as it is, whatever device name is given.
    if (context_) return 1;
    device_ = alcOpenDevice(deviceName);
    if (!device_) return -1;
    context_ = alcCreateContext(device_, nullptr);
    lastError_ = alcGetError(device_);
    if (!context_) {
        // Closing the device returns the object to its unopened state, so Open can be tried again.
        alcCloseDevice(device_);
        device_ = nullptr;
        return -1;
    }
    alcMakeContextCurrent(context_);
    // Listener values belong to the current context, so they are set only after it has been made
    // current.
    alListenerfv(AL_POSITION, listenerPosition_);
    alListenerfv(AL_VELOCITY, listenerVelocity_);
    alListenerfv(AL_ORIENTATION, listenerOrientation_);
    lastError_ = alcGetError(device_);
    alGetError();
    return 1;
}

ZC_SOUND_STREAM* ZC_SOUND_SYSTEM::CreateStream(const uint8_t* bytes, size_t size,
                                               int32_t bufferCount, bool whole) {
    auto sound = std::make_unique<ZC_SOUND_STREAM>();
    // The sound joins the list only after opening, so UpdateStreams never sees an unfinished one;
    // a failed one is deleted on return.
    if (sound->Open(bytes, size, bufferCount, whole) != 1) return nullptr;
    SoundLock lock;
    streams_.push_back(std::move(sound));
    return streams_.back().get();
}

int32_t ZC_SOUND_SYSTEM::RemoveStream(ZC_SOUND_STREAM* sound) {
    SoundLock lock;
    // Only addresses are compared, so a pointer to a sound already removed is not dereferenced.
    auto found = std::find_if(streams_.begin(), streams_.end(),
                              [sound](const auto& item) { return item.get() == sound; });
    if (!sound || found == streams_.end()) return -1;
    std::unique_ptr<ZC_SOUND_STREAM> removed = std::move(*found);
    streams_.erase(found);
    removed->Stop();
    removed.reset();
    return 1;
}

void ZC_SOUND_SYSTEM::Close() {
    SoundLock lock;
    // The sounds go while their context is still alive.
    for (auto& sound : streams_) sound->Detach();
    streams_.clear();
    if (context_) {
        // A context must not be current when destroyed, and the device can be closed only after
        // its contexts are gone.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

void ZC_SOUND_SYSTEM::UpdateStreams() {
    SoundLock lock;
    if (!context_) return;
    // A sound's update never changes the list, but the length is read again each time.
    for (size_t i = 0; i < streams_.size(); ++i) streams_[i]->Update();
}

size_t ZC_SOUND_SYSTEM::StreamCount() const {
    SoundLock lock;
    return streams_.size();
}

std::unique_ptr<ZC_SOUND_SYSTEM> CreateSoundSystem(const char* deviceName) {
    auto system = std::make_unique<ZC_SOUND_SYSTEM>();
    // Open has released SoundLock by now, so the message does not hold it while shown.
    if (system->Open(deviceName) != 1) PlatformMessageBox(kNoSoundCaption, kNoSoundText);
    return system;
}

}  // namespace ZAR
