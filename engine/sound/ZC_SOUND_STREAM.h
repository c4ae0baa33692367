#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;

namespace ZAR {

// The encoded bytes a decoder reads from; the bytes belong to someone else.
struct MemorySource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

// libvorbisfile's read, seek and tell callbacks over a MemorySource.
size_t MemoryRead(void* destination, size_t size, size_t count, void* source);
int MemorySeek(void* source, int64_t offset, int origin);
long MemoryTell(void* source);

// Sources generated and not yet deleted, over every sound; at most kMaxLiveSources.
constexpr int kMaxLiveSources = 16;
int LiveSourceCount();

// One Ogg Vorbis sound decoded from bytes in memory and played on an OpenAL source: either
// decoded whole into one buffer, or streamed through two buffers that the sound thread
// refills. Every operation takes SoundLock. Without a context (no sound device) playing,
// stopping and updating do nothing.
class ZC_SOUND_STREAM {
public:
    static constexpr size_t kStreamBufferBytes = 48000;

    ZC_SOUND_STREAM();
    // Stops the sound and deletes its OpenAL objects, so the bytes may be freed afterwards.
    ~ZC_SOUND_STREAM();
    ZC_SOUND_STREAM(const ZC_SOUND_STREAM&) = delete;
    ZC_SOUND_STREAM& operator=(const ZC_SOUND_STREAM&) = delete;

    // 1, or -112 when the bytes are not a playable Ogg Vorbis stream. The bytes must outlive
    // the sound.
    int32_t Open(const uint8_t* bytes, size_t size, int32_t bufferCount, bool whole);

    void Play();
    void Stop();
    // One tick of the sound thread.
    void Update();
    // Starts a source that ran dry again; stops the sound on an OpenAL error.
    void Resume();
    // A source, the playing flag and OpenAL reporting the source playing.
    bool IsPlaying() const;
    // Set by Play, cleared by Stop (also when the sound thread finds the sound ended).
    bool PlayingFlag() const;

    // Decodes into the PCM buffer and hands it to the OpenAL buffer: the bytes decoded (0 at
    // the end of the data), or a negative decoder error.
    long FillBuffer(ALuint buffer);
    // True when OpenAL reported an error; the sound is stopped then.
    bool CheckAlError();

    // Gain 0..1, kept for later sources and applied at once to a live one.
    void SetGain(float gain);
    float Gain() const { return gain_; }

    // Length in seconds, 0 when the stream cannot tell.
    double LengthInSeconds() const;

    bool IsWhole() const { return whole_; }
    bool HasSource() const;
    ALuint Source() const;
    ALenum Format() const { return format_; }
    int32_t SampleRate() const { return sampleRate_; }
    int32_t BufferCount() const { return bufferCount_; }
    size_t BufferSize() const { return bufferSize_; }
    float PlayedTime() const;

    // Forgets the context after deleting every OpenAL object; used when the device closes.
    void Detach();

private:
    void UpdateWhole();
    void UpdateStreamed();
    bool StartStreamedSource();
    void ReleaseSource();
    void DeleteBuffers();
    void Rewind();
    long Decode();
    bool UploadWhole();
    bool HasContext() const { return context_ != nullptr; }

    size_t bufferSize_ = 0;
    std::unique_ptr<OggVorbis_File> decoder_;
    bool decoderOpen_ = false;
    int32_t bufferCount_ = 0;
    std::vector<char> pcm_;
    float playedTime_ = 0.0f;
    MemorySource memory_;
    ALenum format_ = AL_FORMAT_STEREO16;
    ALuint source_ = 0;
    ALuint buffers_[2] = {0, 0};
    bool buffersMade_ = false;
    int32_t sampleRate_ = 0;
    bool whole_ = false;
    bool playing_ = false;
    bool endOfData_ = false;
    float gain_ = 1.0f;
    ALCcontext* context_ = nullptr;
};

}  // namespace ZAR
