/*
 * Turns Ogg Vorbis bytes in memory into 16-bit PCM and plays them through an OpenAL source. Open
 * sets up the decoder and takes the current context; Play creates a source, and Update, called
 * again and again, refills the queued buffers or finds that the sound has ended. Endings found by
 * Update and errors during playback go through Stop, which frees the source so that Play can start
 * again. Methods holding SoundLock call others that take it too, so the lock must allow nesting.
 * The count of live sources is shared by all sounds.
 */
#include "engine/sound/ZC_SOUND_STREAM.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/sound/SoundLock.h"

namespace ZAR {

namespace {

// Sources generated and not yet deleted; guarded by SoundLock.
int g_LiveSources = 0;

// A sound decoded whole larger than this is refused (about 25 minutes of stereo 44.1 kHz).
constexpr int64_t kMaxWholeBytes = int64_t{256} * 1024 * 1024;
// Holes that one fill steps over before it treats the data as broken.
constexpr int kMaxHolesPerFill = 64;

// The close callback is null, so ov_clear leaves the encoded bytes to their owner.
constexpr ov_callbacks kMemoryCallbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};

}  // namespace

// Copies whole items only, as fread does: with 10 bytes left, a request for 5 items of 4 bytes
// copies 8 bytes and returns 2. The zero-size test also protects the division below.
size_t MemoryRead(void* destination, size_t size, size_t count, void* source) {
    auto* memory = static_cast<MemorySource*>(source);
    if (!memory || !destination || size == 0 || memory->position >= memory->size) return 0;
    const size_t items = std::min(count, (memory->size - memory->position) / size);
    const size_t bytes = items * size;
    std::memcpy(destination, memory->data + memory->position, bytes);
    memory->position += bytes;
    return items;
}

int MemorySeek(void* source, int64_t offset, int origin) {
    auto* memory = static_cast<MemorySource*>(source);
    if (!memory) return -1;
    const auto size = static_cast<int64_t>(memory->size);
    int64_t target = 0;
    switch (origin) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<int64_t>(memory->position) + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            return -1;
    }
    // The position just past the last byte is valid, since the decoder seeks to the end to learn
    // the length. A refused seek leaves the position as it was.
    if (target < 0 || target > size) return -1;
    memory->position = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    auto* memory = static_cast<MemorySource*>(source);
    return memory ? static_cast<long>(memory->position) : -1;
}

int LiveSourceCount() {
    SoundLock lock;
    return g_LiveSources;
}

ZC_SOUND_STREAM::ZC_SOUND_STREAM() = default;

ZC_SOUND_STREAM::~ZC_SOUND_STREAM() {
    SoundLock lock;
    Detach();
    // OggVorbis_File has no destructor of its own, so what it allocated must be freed here before
    // decoder_ deletes the struct.
    if (decoderOpen_) ov_clear(decoder_.get());
}

int32_t ZC_SOUND_STREAM::Open(const uint8_t* bytes, size_t size, int32_t bufferCount, bool whole) {
    bufferCount_ = bufferCount;
    whole_ = whole;
    memory_ = MemorySource{bytes, size, 0};
    if (!bytes || size == 0 || decoderOpen_) return kResultLoadFailed;

    decoder_ = std::make_unique<OggVorbis_File>();
    // The decoder keeps the address of memory_ and reads through it on each later decode or seek,
    // so this object must not move while the decoder is open.
    if (ov_open_callbacks(&memory_, decoder_.get(), nullptr, 0, kMemoryCallbacks) != 0) {
        decoder_.reset();  // a failed open has already cleared the decoder
        return kResultLoadFailed;
    }
    // Set before the checks below, so that a stream refused by one of them still has its decoder
    // cleared by the destructor.
    decoderOpen_ = true;

    const vorbis_info* info = ov_info(decoder_.get(), -1);
    if (!info || info->rate <= 0 || info->rate > INT32_MAX || info->channels < 1 ||
        info->channels > 2) {
        return kResultLoadFailed;
    }
    format_ = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    sampleRate_ = static_cast<int32_t>(info->rate);
    playing_ = false;

    if (whole_) {
        const int64_t frames = ov_pcm_total(decoder_.get(), -1);
        const int64_t frameBytes = int64_t{2} * info->channels;
        // Dividing the limit avoids overflow in the product below. Stereo has 4 bytes a frame, so
        // up to 67108864 frames pass; ten seconds at 44.1 kHz are 441000 frames, or 1764000 bytes.
        if (frames < 0 || frames > kMaxWholeBytes / frameBytes) return kResultLoadFailed;
        bufferSize_ = static_cast<size_t>(frames * frameBytes);
    } else {
        // Stereo at 44.1 kHz uses 176400 bytes a second, so one buffer lasts about 0.27 s. Update
        // must come round before both queued buffers, about 0.54 s, have played out.
        bufferSize_ = kStreamBufferBytes;
    }

    // Later operations test this pointer, so a sound opened without a context stays silent for
    // good, even if one is created afterwards.
    context_ = alcGetCurrentContext();
    pcm_.resize(whole_ && !context_ ? 0 : bufferSize_);
    if (whole_) {
        // Without a context nothing is ever played, so nothing is decoded.
        if (context_ && !UploadWhole()) return kResultLoadFailed;
        // The buffer holds the sound now; the decode buffer is not needed again.
        std::vector<char>().swap(pcm_);
    }
    return 1;
}

bool ZC_SOUND_STREAM::UploadWhole() {
    const long decoded = Decode();
    if (decoded < 0) return false;
    SoundLock lock;
    // OpenAL keeps an error until it is read; an old one left here would be taken for a failure of
    // alGenBuffers.
    alGetError();
    alGenBuffers(2, buffers_);
    if (alGetError() != AL_NO_ERROR) return false;
    // From here on a failed upload is cleaned up by Detach in the destructor. Both buffers are
    // made although a whole sound uses only the first, because DeleteBuffers deletes them as a
    // pair.
    buffersMade_ = true;
    alBufferData(buffers_[0], format_, pcm_.data(), static_cast<ALsizei>(decoded), sampleRate_);
    return alGetError() == AL_NO_ERROR;
}

// Fills pcm_ as far as the data goes. One ov_read usually yields far less than asked, hence the
// loop. A short total means the end was reached, and 0 that nothing was left; an error discards
// what this call had already decoded.
long ZC_SOUND_STREAM::Decode() {
    if (!decoderOpen_) return OV_EINVAL;
    size_t total = 0;
    int holes = 0;
    while (total < pcm_.size()) {
        const int want = static_cast<int>(std::min<size_t>(pcm_.size() - total, INT_MAX));
        int bitstream = 0;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, matching the
        // formats chosen in Open.
        const long got = ov_read(decoder_.get(), pcm_.data() + total, want, 0, 2, 1, &bitstream);
        if (got == 0) break;
        if (got == OV_HOLE) {
            // A gap in the data: decoding goes on after it.
            if (++holes > kMaxHolesPerFill) return got;
            continue;
        }
        if (got < 0) return got;
        total += static_cast<size_t>(got);
    }
    return static_cast<long>(total);
}

long ZC_SOUND_STREAM::FillBuffer(ALuint buffer) {
    SoundLock lock;
    const long decoded = Decode();
    if (decoded <= 0) return decoded;
    // OpenAL copies the samples, so pcm_ can be reused for the next buffer at once. Only the
    // decoded bytes are passed, which keeps a short last piece free of leftovers.
    alBufferData(buffer, format_, pcm_.data(), static_cast<ALsizei>(decoded), sampleRate_);
    alGetError();
    return decoded;
}

bool ZC_SOUND_STREAM::CheckAlError() {
    SoundLock lock;
    if (alGetError() == AL_NO_ERROR) return false;
    // Stop sets source_ to 0, so callers must not go on using the source after a true result.
    Stop();
    return true;
}

void ZC_SOUND_STREAM::Play() {
    SoundLock lock;
    // A sound whose flag is set is not restarted; to play it from the beginning, call Stop first.
    if (!HasContext() || playing_) return;
    playing_ = true;
    endOfData_ = false;
    playedTime_ = 0.0f;
    // Past the limit the sound keeps its flag and stays silent until stopped.
    if (g_LiveSources >= kMaxLiveSources) return;

    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;
        return;
    }
    // Counted only once the source exists; ReleaseSource takes it off again under the same
    // condition.
    ++g_LiveSources;
    alSourcef(source_, AL_GAIN, gain_);
    if (whole_) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffers_[0]));
        alSourcePlay(source_);
    } else if (!StartStreamedSource()) {
        Stop();
        return;
    }
    CheckAlError();
}

// Expects a fresh source and a rewound decoder. Data of 30000 bytes fills part of the first
// buffer, the second fill returns 0, and the source plays with one buffer queued and endOfData_
// set.
bool ZC_SOUND_STREAM::StartStreamedSource() {
    alGenBuffers(2, buffers_);
    if (alGetError() != AL_NO_ERROR) return false;
    buffersMade_ = true;
    // Both buffers are filled before they are queued: an empty buffer cannot be queued.
    int queued = 0;
    for (ALuint buffer : buffers_) {
        const long decoded = FillBuffer(buffer);
        if (decoded < 0) return false;
        if (decoded == 0) {
            endOfData_ = true;
            break;
        }
        alSourceQueueBuffers(source_, 1, &buffer);
        ++queued;
    }
    if (queued == 0) return false;
    alSourcePlay(source_);
    return true;
}

void ZC_SOUND_STREAM::Stop() {
    SoundLock lock;
    if (!HasContext()) return;
    if (!whole_) Rewind();
    // The source goes before its buffers, as OpenAL refuses to delete a buffer still attached to a
    // source. A whole sound keeps its buffer for the next Play.
    ReleaseSource();
    if (!whole_) DeleteBuffers();
    playing_ = false;
    endOfData_ = false;
    alGetError();
}

void ZC_SOUND_STREAM::Update() {
    SoundLock lock;
    if (!HasContext() || !source_ || !playing_) return;
    if (whole_) {
        UpdateWhole();
    } else {
        UpdateStreamed();
    }
}

void ZC_SOUND_STREAM::UpdateWhole() {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) Stop();
}

void ZC_SOUND_STREAM::UpdateStreamed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // After the end, played buffers are only taken off the queue; Stop deletes them.
        if (endOfData_) continue;
        const long decoded = FillBuffer(buffer);
        if (decoded > 0) {
            alSourceQueueBuffers(source_, 1, &buffer);
        } else if (decoded == 0) {
            endOfData_ = true;
        } else {
            Stop();  // broken data: never leave a stalled playing sound
            return;
        }
    }
    if (CheckAlError()) return;

    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        // At the end of the data the sound is over once the source has played out.
        if (endOfData_) {
            Stop();
            return;
        }
        // Data remains but the source ran dry because the refill came late; it must be started
        // again.
        Resume();
        if (!source_) return;
    }
    playedTime_ += FrameDelta();
}

void ZC_SOUND_STREAM::Resume() {
    SoundLock lock;
    if (!HasContext() || !source_) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Playing a source that already plays would restart it from its beginning.
    if (state == AL_PLAYING) return;
    alSourcePlay(source_);
    CheckAlError();
}

// Can be false while PlayingFlag is true: when the source has run out before the next Update, or
// when Play got no source.
bool ZC_SOUND_STREAM::IsPlaying() const {
    SoundLock lock;
    if (!HasContext() || !source_ || !playing_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool ZC_SOUND_STREAM::PlayingFlag() const {
    SoundLock lock;
    return playing_;
}

bool ZC_SOUND_STREAM::HasSource() const {
    SoundLock lock;
    return source_ != 0;
}

ALuint ZC_SOUND_STREAM::Source() const {
    SoundLock lock;
    return source_;
}

float ZC_SOUND_STREAM::PlayedTime() const {
    SoundLock lock;
    return playedTime_;
}

void ZC_SOUND_STREAM::SetGain(float gain) {
    SoundLock lock;
    gain_ = std::clamp(gain, 0.0f, 1.0f);
    if (!HasContext() || !source_) return;
    alSourcef(source_, AL_GAIN, gain_);
    alGetError();
}

double ZC_SOUND_STREAM::LengthInSeconds() const {
    SoundLock lock;
    if (!decoderOpen_) return 0.0;
    const double seconds = ov_time_total(decoder_.get(), -1);
    return seconds > 0.0 ? seconds : 0.0;
}

// Unlike Stop, this also deletes a whole sound's buffer. It needs the context still alive, and a
// second call does nothing.
void ZC_SOUND_STREAM::Detach() {
    SoundLock lock;
    if (!HasContext()) return;
    ReleaseSource();
    DeleteBuffers();
    playing_ = false;
    endOfData_ = false;
    alGetError();
    context_ = nullptr;
}

void ZC_SOUND_STREAM::ReleaseSource() {
    if (!source_) return;
    alSourceStop(source_);
    // Detaches all buffers, queued ones included, which OpenAL allows only once the source has
    // stopped.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    source_ = 0;
    --g_LiveSources;
}

void ZC_SOUND_STREAM::DeleteBuffers() {
    if (!buffersMade_) return;
    alDeleteBuffers(2, buffers_);
    buffers_[0] = buffers_[1] = 0;
    buffersMade_ = false;
}

void ZC_SOUND_STREAM::Rewind() {
    if (decoderOpen_) ov_pcm_seek(decoder_.get(), 0);
}

}  // namespace ZAR
