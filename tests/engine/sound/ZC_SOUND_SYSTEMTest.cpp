/*
 * Tests the sound system as owner of its streams and as the link to an output device, then
 * measures audio that was really rendered. Removing a stream or closing the system stops and
 * deletes sounds, and this must come before the bytes they decode from are freed. Without a
 * device, streams can still be created but playing them has no effect, so callers need no special
 * path. The capture tests play a tone in a child process that writes a WAV file; the parent parses
 * it, finds the audible span and compares length and level with the requested tone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/platform/PlatformMessageBox.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundDriver.h"
#include "tests/support/TestFiles.h"

using namespace ZAR;
using testkit::MakeOggTone;
using testkit::TickSoundUntil;

namespace {

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override { testkit::UseNullSoundDriver(); }
};

TEST_F(SoundSystemTest, RemovingAPlayingSoundStopsAndDeletesItBeforeItsBytesGo) {
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    // Held by pointer so that the bytes can be freed in the middle of the test, while the system
    // is still being ticked.
    auto streamedBytes = std::make_unique<std::vector<uint8_t>>(MakeOggTone({.seconds = 2.0f}));
    auto wholeBytes = std::make_unique<std::vector<uint8_t>>(MakeOggTone({.seconds = 2.0f}));
    ZC_SOUND_STREAM* streamed =
        system.CreateStream(streamedBytes->data(), streamedBytes->size(), 2, false);
    ZC_SOUND_STREAM* whole = system.CreateStream(wholeBytes->data(), wholeBytes->size(), 2, true);
    // Decodes from the same bytes as `whole`, which stay alive to the end, so it must survive the
    // removal of the other two.
    ZC_SOUND_STREAM* other = system.CreateStream(wholeBytes->data(), wholeBytes->size(), 2, true);
    streamed->Play();
    whole->Play();
    ASSERT_EQ(LiveSourceCount(), 2);
    ASSERT_EQ(system.StreamCount(), 3u);

    // The stream has to be gone before the next line frees its data, since a streamed sound keeps
    // decoding from those bytes while it plays.
    EXPECT_EQ(system.RemoveStream(streamed), 1);
    streamedBytes.reset();
    EXPECT_EQ(LiveSourceCount(), 1);
    EXPECT_EQ(system.RemoveStream(whole), 1);
    EXPECT_EQ(LiveSourceCount(), 0);
    EXPECT_EQ(system.StreamCount(), 1u);
    // The sound thread keeps ticking the rest without touching what went.
    for (int i = 0; i < 5; ++i) system.UpdateStreams();

    // The pointer dangles by now, so RemoveStream may only compare it with the streams it holds.
    // An unknown or null pointer gives -1 and changes nothing.
    EXPECT_EQ(system.RemoveStream(streamed), -1);
    EXPECT_EQ(system.RemoveStream(nullptr), -1);
    EXPECT_EQ(system.StreamCount(), 1u);
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(SoundSystemTest, ClosingStopsAndDeletesEverySound) {
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    const auto bytes = MakeOggTone({.seconds = 2.0f});
    // One streamed and one whole sound are left playing, so closing has to release the sources of
    // both kinds by itself.
    system.CreateStream(bytes.data(), bytes.size(), 2, false)->Play();
    system.CreateStream(bytes.data(), bytes.size(), 2, true)->Play();
    ASSERT_EQ(LiveSourceCount(), 2);
    system.Close();
    EXPECT_FALSE(system.IsOpen());
    EXPECT_EQ(system.StreamCount(), 0u);
    EXPECT_EQ(LiveSourceCount(), 0);
    system.Close();  // twice is harmless
}

TEST_F(SoundSystemTest, WithoutADeviceSoundsAreMadeButDoNothing) {
    std::string caption, text;
    // The handler refers to local strings, so it is taken out again as soon as the system has been
    // created.
    SetMessageBoxHandlerForTesting([&](const std::string& c, const std::string& t) {
        caption = c;
        text = t;
    });
    std::unique_ptr<ZC_SOUND_SYSTEM> system = CreateSoundSystem("no such sound device");
    SetMessageBoxHandlerForTesting(nullptr);
    // A missing device is not a failure to create: the caller gets a usable object that reports
    // itself as closed.
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->IsOpen());
    EXPECT_EQ(caption, "Warning");
    EXPECT_EQ(text, "No sound device has been detected. The game will continue without audio.");

    const auto bytes = MakeOggTone({});
    for (bool whole : {true, false}) {
        ZC_SOUND_STREAM* sound = system->CreateStream(bytes.data(), bytes.size(), 2, whole);
        ASSERT_NE(sound, nullptr);
        // The length comes from the data and not from the device, so it is still right here.
        EXPECT_NEAR(sound->LengthInSeconds(), 0.25, 0.01);
        sound->Play();
        sound->SetGain(0.5f);
        // Play must leave the flag clear. Without a device nothing would ever finish the sound,
        // and code waiting for its end would wait for good.
        EXPECT_FALSE(sound->PlayingFlag());
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_FALSE(sound->HasSource());
        sound->Update();
        sound->Stop();
        system->UpdateStreams();
        EXPECT_EQ(LiveSourceCount(), 0);
        EXPECT_EQ(system->RemoveStream(sound), 1);
    }
    // Bytes that are not a sound still give none.
    const std::vector<uint8_t> text8(100, 'a');
    EXPECT_EQ(system->CreateStream(text8.data(), text8.size(), 2, true), nullptr);
}

TEST_F(SoundSystemTest, OpeningADeviceShowsNoWarning) {
    bool shown = false;
    SetMessageBoxHandlerForTesting([&](const std::string&, const std::string&) { shown = true; });
    std::unique_ptr<ZC_SOUND_SYSTEM> system = CreateSoundSystem();
    SetMessageBoxHandlerForTesting(nullptr);
    EXPECT_TRUE(system->IsOpen());
    EXPECT_FALSE(shown);
    EXPECT_EQ(system->Open(), 1);  // already open
}

// The PCM frames of a 16-bit WAV file, or empty when it is not one.
struct WavData {
    int channels = 0;
    int rate = 0;
    // Samples are interleaved, so one stereo frame takes two neighbouring values, left then right.
    std::vector<int16_t> samples;
};

// Walks the chunks of the file in order. Any problem gives a result without samples, which callers
// see as silence or zero channels.
WavData ReadWav16(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    WavData wav;
    // The RIFF header takes 12 bytes: a four-byte tag, a size and the form type.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wav;
    auto u16 = [&](size_t at) {
        // Plain char may be signed, so each byte is made unsigned first; otherwise 0xFF would
        // become -1 and spoil the upper bits.
        return static_cast<int>(static_cast<uint8_t>(bytes[at]) |
                                (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    int bits = 0;
    // Each chunk has a four-byte tag and a four-byte size before its body, so the loop goes on
    // only while a full header fits. Unknown chunks are stepped over.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        // The 16 bytes of the basic format hold the channels at 2, the rate at 4 and the bits per
        // sample at 14. They must come before the data, which is read only once 16 bits are
        // confirmed.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            wav.channels = u16(body + 2);
            wav.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
            // A writer killed early leaves the size unset: read what is there.
            const size_t end = std::min(bytes.size(), body + size);
            for (size_t i = body; i + 1 < end; i += 2)
                wav.samples.push_back(static_cast<int16_t>(u16(i)));
            break;
        }
        // Chunks are padded to an even length: after a body of 5 bytes, the next header starts 6
        // bytes on.
        at = body + size + (size & 1);
    }
    return wav;
}

constexpr float kCaptureSeconds = 0.6f;
constexpr float kCaptureAmplitude = 0.5f;

// Plays one tone through OpenAL Soft's wave writer in a fresh process, because OpenAL Soft
// reads its configuration once per process.
WavData CaptureTone(int channels) {
    const std::filesystem::path out = testkit::TestOutputDir();
    // The channel count is part of the name, so the mono and stereo captures do not overwrite each
    // other.
    const std::string stem = "sound-capture-tone-" + std::to_string(channels) + "ch";
    const std::filesystem::path wavPath = out / (stem + ".wav");
    const std::filesystem::path confPath = out / (stem + ".conf");
    // An old capture must not be measured as the result of a run that failed to write one.
    std::filesystem::remove(wavPath);
    {
        // The inner scope closes the file, so the settings are on disk before the child reads
        // them. Stereo output is fixed for both tones, so a mono tone also comes back as two
        // channels.
        std::ofstream conf(confPath);
        conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
             << "frequency = 44100\n[wave]\nfile = " << wavPath.string() << "\n";
    }
    // This style starts the test program again instead of only forking it, so the child has no
    // audio state from earlier tests. The child repeats the lines above on its way here, so they
    // must be safe to run twice.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes name the step that failed: 2 for the device, 3 for the stream, 4 for a tone that
    // never ended. The inner scope destroys the system before _Exit, which runs no destructors, so
    // the writer can finish its file. The pauses put silence around the tone.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", confPath.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            int code = 0;
            {
                ZC_SOUND_SYSTEM system;
                if (system.Open() != 1) std::_Exit(2);
                const auto bytes = MakeOggTone({.channels = channels,
                                                .seconds = kCaptureSeconds,
                                                .frequency = 440,
                                                .amplitude = kCaptureAmplitude});
                ZC_SOUND_STREAM* sound = system.CreateStream(bytes.data(), bytes.size(), 2, false);
                if (!sound) std::_Exit(3);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sound->Play();
                if (!TickSoundUntil(&system, [&] { return !sound->PlayingFlag(); })) code = 4;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
    return ReadWav16(wavPath);
}

struct CaptureLevel {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
};

// The span that holds sound, and its level.
CaptureLevel MeasureCapture(const WavData& wav) {
    const int threshold = 1000;
    // Starting `first` past the end and `last` at 0 makes "nothing above the threshold"
    // recognisable afterwards. The threshold is about 3 percent of full scale, far below the
    // tone's peak of about 16384.
    size_t first = wav.samples.size(), last = 0;
    int peak = 0;
    for (size_t i = 0; i < wav.samples.size(); ++i) {
        // Widened before taking the absolute value, since 32768 does not fit in 16 bits.
        const int value = std::abs(static_cast<int>(wav.samples[i]));
        if (value > threshold) {
            first = std::min(first, i);
            last = i;
        }
        peak = std::max(peak, value);
    }
    CaptureLevel level;
    // Silence gives a level of all zeros. This also keeps an empty capture, with its zero channels
    // and rate, away from the divisions below.
    if (first >= last) return level;
    double sumSquares = 0.0;
    for (size_t i = first; i <= last; ++i) sumSquares += double(wav.samples[i]) * wav.samples[i];
    // Indices count single samples: 0.6 s of stereo at 44100 Hz spans about 52920 of them, and
    // dividing by 2 and by 44100 gives 0.6 again.
    level.seconds = double(last - first) / wav.channels / wav.rate;
    level.peak = peak / 32768.0;
    level.rms = std::sqrt(sumSquares / double(last - first + 1)) / 32768.0;
    return level;
}

TEST(SoundCaptureTest, AToneReachesTheWaveWriterAtItsLengthAndLevel) {
    const WavData wav = CaptureTone(2);
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, 44100);
    const CaptureLevel level = MeasureCapture(wav);
    ASSERT_GT(level.seconds, 0) << "the capture holds only silence";
    EXPECT_NEAR(level.seconds, kCaptureSeconds, 0.08);
    EXPECT_NEAR(level.peak, kCaptureAmplitude, 0.1);
    // A sine's effective level is its peak divided by the square root of two, here about 0.354.
    // Together with the peak this would reveal clipping or gaps that the length alone does not
    // show.
    EXPECT_NEAR(level.rms, kCaptureAmplitude / std::sqrt(2.0), 0.07);
}

// A mono effect plays centred, not attenuated by a listener placed away from the sources.
TEST(SoundCaptureTest, AMonoToneIsCentredAtFullGain) {
    const WavData wav = CaptureTone(1);
    const CaptureLevel level = MeasureCapture(wav);
    ASSERT_GT(level.seconds, 0) << "the capture holds only silence";
    // Constant-power panning to the centre of a stereo output gives each side about 0.7.
    EXPECT_GT(level.peak, kCaptureAmplitude * 0.6);
    // Even samples are the left side and odd ones the right. Their peaks may differ by 5 percent
    // of the louder one.
    int left = 0, right = 0;
    for (size_t i = 0; i + 1 < wav.samples.size(); i += 2) {
        left = std::max(left, std::abs(static_cast<int>(wav.samples[i])));
        right = std::max(right, std::abs(static_cast<int>(wav.samples[i + 1])));
    }
    EXPECT_NEAR(left, right, 0.05 * std::max(left, right));
}

}  // namespace
