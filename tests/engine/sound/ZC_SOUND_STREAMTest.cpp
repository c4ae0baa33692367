/*
 * Follows one sound from the bytes it is decoded from to the OpenAL source it is heard on. The
 * memory callbacks are tested alone, as a file-like cursor over an array; the other tests mostly
 * create streams through a sound system, which has to be ticked before a finished sound is noticed
 * and its source released. Two states are kept apart throughout: PlayingFlag means that a play was
 * accepted and has not ended, while IsPlaying also needs a source that is really running. The two
 * differ when no source is free.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/sound/ZC_SOUND_STREAM.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundDriver.h"

using namespace ZAR;
using testkit::MakeOggTone;
using testkit::OggTone;
using testkit::SteadyMilliseconds;
using testkit::TickSoundUntil;

namespace {

// The arguments and result follow fread: item size, item count, and the number of whole items
// read. Five bytes give 3, then the remaining 2, then 0 at the end, which is not an error.
TEST(SoundMemoryCallbacks, ReadIsCutAtTheEndOfTheData) {
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    MemorySource memory{data, sizeof data, 0};
    uint8_t out[8] = {};
    EXPECT_EQ(MemoryRead(out, 1, 3, &memory), 3u);
    EXPECT_EQ(MemoryTell(&memory), 3);
    EXPECT_EQ(MemoryRead(out, 1, 8, &memory), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(MemoryRead(out, 1, 8, &memory), 0u);
    // Whole items only: two 2-byte items from the start, never half of the third.
    memory.position = 0;
    // The result counts items, so 2 means four bytes. The cursor stops at 4 and the fifth byte
    // stays unread.
    EXPECT_EQ(MemoryRead(out, 2, 8, &memory), 2u);
    EXPECT_EQ(MemoryTell(&memory), 4);
}

// The end itself is a valid position: 10 is accepted in ten bytes, while 11 is refused, and so is
// 5 - 6 = -1. A refused seek, including one with an unknown origin, returns -1 and leaves the
// cursor at 5.
TEST(SoundMemoryCallbacks, SeekStaysInsideTheData) {
    const uint8_t data[10] = {};
    struct Case {
        int64_t start, offset;
        int origin, result;
        int64_t position;
    };
    const Case cases[] = {
        {5, 2, SEEK_SET, 0, 2},  {5, 2, SEEK_CUR, 0, 7},   {5, 0, SEEK_END, 0, 10},
        {5, -3, SEEK_END, 0, 7}, {5, 11, SEEK_SET, -1, 5}, {5, -6, SEEK_CUR, -1, 5},
        {5, 1, SEEK_END, -1, 5}, {5, 0, 12345, -1, 5},
    };
    for (const Case& c : cases) {
        MemorySource memory{data, sizeof data, static_cast<size_t>(c.start)};
        EXPECT_EQ(MemorySeek(&memory, c.offset, c.origin), c.result)
            << c.offset << " from " << c.origin;
        EXPECT_EQ(MemoryTell(&memory), c.position) << c.offset << " from " << c.origin;
    }
}

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::UseNullSoundDriver();
        ASSERT_EQ(system.Open(), 1);
    }
    ZC_SOUND_STREAM* Create(const std::vector<uint8_t>& bytes, bool whole) {
        return system.CreateStream(bytes.data(), bytes.size(), 2, whole);
    }
    // Ticking is part of the wait, because the flag is cleared during updates. The time limit
    // turns a sound that never ends into a failed check instead of a hang.
    bool WaitStopped(ZC_SOUND_STREAM* sound, uint32_t timeoutMs = 8000) {
        return TickSoundUntil(
            &system, [sound] { return !sound->PlayingFlag(); }, timeoutMs);
    }

    ZC_SOUND_SYSTEM system;
};

TEST_F(SoundStreamTest, OpensMonoAndStereoWithTheirFormatRateAndLength) {
    struct Case {
        int channels;
        int rate;
        float seconds;
        ALenum format;
    };
    for (const Case c :
         {Case{1, 22050, 0.5f, AL_FORMAT_MONO16}, Case{2, 44100, 0.3f, AL_FORMAT_STEREO16}}) {
        const auto bytes =
            MakeOggTone({.channels = c.channels, .sampleRate = c.rate, .seconds = c.seconds});
        for (bool whole : {true, false}) {
            ZC_SOUND_STREAM* sound = Create(bytes, whole);
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->Format(), c.format);
            EXPECT_EQ(sound->SampleRate(), c.rate);
            EXPECT_NEAR(sound->LengthInSeconds(), c.seconds, 0.01);
            // Frames times two bytes per sample times channels: 0.5 s at 22050 Hz mono is 11025
            // frames, or 22050 bytes, and 0.3 s at 44100 Hz stereo is 13230 frames, or 52920
            // bytes. Adding 0.5 rounds to the nearest frame.
            const size_t wholeBytes =
                static_cast<size_t>(c.seconds * c.rate + 0.5f) * 2 * c.channels;
            // A whole sound gets one buffer of its full decoded size. A streamed one uses 48000
            // bytes whatever its rate, channels or length.
            EXPECT_EQ(sound->BufferSize(), whole ? wholeBytes : 48000u);
            EXPECT_FALSE(sound->PlayingFlag());
        }
    }
}

TEST_F(SoundStreamTest, BytesThatAreNotOggVorbisGiveNoSound) {
    const auto ogg = MakeOggTone({});
    const std::vector<uint8_t> text(400, 'x');
    // Sixty bytes begin like a proper file but cannot hold the complete Vorbis headers, so opening
    // has to fail in both modes.
    const std::vector<uint8_t> truncated(ogg.begin(), ogg.begin() + 60);
    for (const auto* bytes : {&text, &truncated}) {
        EXPECT_EQ(Create(*bytes, true), nullptr);
        EXPECT_EQ(Create(*bytes, false), nullptr);
    }
    EXPECT_EQ(system.CreateStream(nullptr, 0, 2, true), nullptr);
    // Failed attempts must not leave half-made streams registered with the system.
    EXPECT_EQ(system.StreamCount(), 0u);
    // Used directly, a stream reports the failure as a negative code, where CreateStream returns
    // null. Its length is then 0.
    ZC_SOUND_STREAM unopened;
    EXPECT_EQ(unopened.Open(text.data(), text.size(), 2, false), -112);
    EXPECT_EQ(unopened.LengthInSeconds(), 0.0);
}

TEST_F(SoundStreamTest, PlayingAPlayingSoundAgainDoesNothing) {
    const auto bytes = MakeOggTone({.seconds = 1.0f});
    ZC_SOUND_STREAM* sound = Create(bytes, true);
    ASSERT_NE(sound, nullptr);
    const int before = LiveSourceCount();
    sound->Play();
    ASSERT_TRUE(sound->IsPlaying());
    // Keeping the source id shows that the second Play neither replaced the source nor took
    // another from the limited set.
    const ALuint source = sound->Source();
    sound->Play();
    EXPECT_EQ(sound->Source(), source);
    EXPECT_EQ(LiveSourceCount(), before + 1);
    sound->Stop();
    EXPECT_FALSE(sound->PlayingFlag());
    EXPECT_FALSE(sound->HasSource());
    EXPECT_EQ(LiveSourceCount(), before);
}

// Nothing stops the sound here. An update has to see that OpenAL has finished, then clear the flag
// and release the source; a flag left set would make the second Play do nothing.
TEST_F(SoundStreamTest, AWholeSoundClearsItsFlagWhenOpenALHasFinishedIt) {
    const auto bytes = MakeOggTone({.seconds = 0.2f});
    ZC_SOUND_STREAM* sound = Create(bytes, true);
    ASSERT_NE(sound, nullptr);
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    ASSERT_TRUE(WaitStopped(sound));
    EXPECT_FALSE(sound->HasSource());
    EXPECT_EQ(LiveSourceCount(), 0);
    // It can be played again from the start.
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundStreamTest, SixteenSourcesAtMostAndAStoppedSourceIsReused) {
    const auto bytes = MakeOggTone({.seconds = 3.0f});
    std::vector<ZC_SOUND_STREAM*> sounds;
    // The streams share the same bytes but are separate sounds, each needing its own source. Three
    // seconds is long enough that none ends during the checks.
    for (int i = 0; i < 18; ++i) sounds.push_back(Create(bytes, true));
    for (int i = 0; i < 17; ++i) sounds[i]->Play();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(sounds[i]->IsPlaying()) << i;
    EXPECT_EQ(LiveSourceCount(), kMaxLiveSources);
    // The seventeenth keeps its flag but is silent.
    EXPECT_TRUE(sounds[16]->PlayingFlag());
    EXPECT_FALSE(sounds[16]->HasSource());
    EXPECT_FALSE(sounds[16]->IsPlaying());

    sounds[0]->Stop();
    EXPECT_EQ(LiveSourceCount(), 15);
    // The freed source goes to the sound that asks next, not to the silent seventeenth that asked
    // before.
    sounds[17]->Play();
    EXPECT_TRUE(sounds[17]->IsPlaying());
    EXPECT_EQ(LiveSourceCount(), 16);

    // Stopping the silent one clears its flag, so a later play is heard.
    sounds[16]->Stop();
    EXPECT_FALSE(sounds[16]->PlayingFlag());
    // All sixteen sources are taken again, so one has to be freed before the seventeenth can be
    // heard.
    sounds[1]->Stop();
    sounds[16]->Play();
    EXPECT_TRUE(sounds[16]->IsPlaying());
    EXPECT_EQ(LiveSourceCount(), 16);
}

TEST_F(SoundStreamTest, AStreamedSoundStartsAtOncePlaysOutAndClearsItsFlag) {
    struct Case {
        int channels;
        float seconds;
    };
    // Longer than many buffers, and shorter than one.
    for (const Case c : {Case{2, 1.2f}, Case{1, 0.1f}}) {
        const auto bytes = MakeOggTone({.channels = c.channels, .seconds = c.seconds});
        ZC_SOUND_STREAM* sound = Create(bytes, false);
        ASSERT_NE(sound, nullptr);
        const int64_t start = SteadyMilliseconds();
        sound->Play();
        EXPECT_TRUE(sound->IsPlaying()) << "no tick needed before it is heard";
        EXPECT_EQ(LiveSourceCount(), 1);
        ASSERT_TRUE(WaitStopped(sound));
        const int64_t played = SteadyMilliseconds() - start;
        // The last buffer played out before the sound counted as stopped.
        EXPECT_GE(played, static_cast<int64_t>(c.seconds * 1000) - 60) << c.seconds;
        EXPECT_FALSE(sound->HasSource());
        EXPECT_EQ(LiveSourceCount(), 0);
    }
}

TEST_F(SoundStreamTest, BrokenStreamedDataStillEndsTheSound) {
    // Damage inside the audio pages (the first pages hold the codebooks) and a cut file.
    const auto good = MakeOggTone({.channels = 2, .seconds = 4.0f});
    auto corrupted = good;
    // Changes 32 bytes at 70 percent of the file. The headers at the front stay intact, so
    // creation succeeds and the damage is met only while playing.
    for (size_t i = good.size() * 7 / 10; i < good.size() * 7 / 10 + 32; ++i) corrupted[i] ^= 0x5a;
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() * 6 / 10);
    // The const view gives both addresses the same pointer type, which the initializer list needs
    // to deduce its element type.
    for (const std::vector<uint8_t>* bytes : {&std::as_const(corrupted), &truncated}) {
        ZC_SOUND_STREAM* sound = Create(*bytes, false);
        ASSERT_NE(sound, nullptr) << (bytes == &truncated ? "truncated" : "corrupted");
        sound->Play();
        // A decoding error or an early end of data has to count as the end of the sound; otherwise
        // it could never be played again.
        EXPECT_TRUE(WaitStopped(sound)) << "a playing flag left set on broken data";
        EXPECT_EQ(LiveSourceCount(), 0);
    }
}

TEST_F(SoundStreamTest, GainIsKeptForTheSourceAndClampedToZeroToOne) {
    const auto bytes = MakeOggTone({.seconds = 1.0f});
    ZC_SOUND_STREAM* sound = Create(bytes, true);
    // Clears any error left by earlier calls, so that the next check reports on SetGain alone.
    alGetError();
    sound->SetGain(0.25f);  // no source yet: nothing reaches OpenAL
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    sound->Play();
    ALfloat gain = -1.0f;
    alGetSourcef(sound->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    // The live source must receive the clamped value, 1 instead of 3, and not just the stored
    // gain.
    sound->SetGain(3.0f);
    alGetSourcef(sound->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    sound->SetGain(-1.0f);
    EXPECT_FLOAT_EQ(sound->Gain(), 0.0f);
}

}  // namespace
