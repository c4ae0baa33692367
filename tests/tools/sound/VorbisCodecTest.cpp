/*
 * Encodes short made-up waves and decodes them again, checking what must survive lossy coding,
 * that equal input gives equal bytes, and that other bytes decode to an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/LevelMeter.h"
#include "tools/sound/VorbisCodec.h"

namespace soundtool {
namespace {

TEST(VorbisCodecTest, RoundTripKeepsLengthChannelsAndLevel) {
    // 22067 frames are no multiple of a power-of-two block, so padding left at the end would show
    // in the frame count.
    Wave wave(2, 44100, 44100 / 2 + 17);
    for (std::size_t f = 0; f < wave.Frames(); ++f) {
        wave.At(f, 0) = static_cast<float>(0.3 * std::sin(2 * M_PI * 440.0 * f / 44100));
        wave.At(f, 1) = static_cast<float>(0.2 * std::sin(2 * M_PI * 660.0 * f / 44100));
    }
    const auto bytes = EncodeVorbis(wave, 0.4f, 1234, "test");
    ASSERT_FALSE(bytes.empty());
    const auto decoded = DecodeVorbis(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Channels(), 2);
    EXPECT_EQ(decoded->SampleRate(), 44100);
    EXPECT_EQ(decoded->Frames(), wave.Frames());
    // Samples change in lossy coding, so the overall level is compared, within 0.3 dB.
    EXPECT_NEAR(Measure(*decoded).rmsDb, Measure(wave).rmsDb, 0.3);
}

TEST(VorbisCodecTest, SameWaveAndSerialGiveTheSameBytes) {
    Wave wave(1, 44100, 4000);
    for (std::size_t f = 0; f < wave.Frames(); ++f) wave.At(f, 0) = 0.1f * ((f / 50) % 2 ? 1 : -1);
    EXPECT_EQ(EncodeVorbis(wave, 0.3f, 7, "a"), EncodeVorbis(wave, 0.3f, 7, "a"));
}

TEST(VorbisCodecTest, BytesThatAreNotVorbisDecodeToNothing) {
    EXPECT_FALSE(DecodeVorbis({}).has_value());
    EXPECT_FALSE(DecodeVorbis(std::vector<uint8_t>(300, 0x4f)).has_value());
}

}  // namespace
}  // namespace soundtool
