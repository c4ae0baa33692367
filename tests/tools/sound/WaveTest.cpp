/*
 * Mixes short notes into tiny waves and trims a nearly silent one, with sizes small enough to
 * follow each sample by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sound/Wave.h"

namespace soundtool {
namespace {

TEST(WaveTest, MixWrapsPastTheEndOnlyWhenAsked) {
    const std::vector<float> note = {1.0f, 2.0f, 3.0f, 4.0f};
    Wave looped(1, 100, 6);
    // The note starts at frame 4 of 6, so its last two samples land on frames 6 and 7, which wrap
    // to 0 and 1.
    looped.Mix(note, 4, 1.0f, 0.0f, true);
    EXPECT_EQ(looped.At(4, 0), 1.0f);
    EXPECT_EQ(looped.At(5, 0), 2.0f);
    EXPECT_EQ(looped.At(0, 0), 3.0f);  // the tail rings on at the start of the loop
    EXPECT_EQ(looped.At(1, 0), 4.0f);

    Wave plain(1, 100, 6);
    plain.Mix(note, 4, 1.0f, 0.0f, false);
    EXPECT_EQ(plain.At(0, 0), 0.0f);
    EXPECT_EQ(plain.At(1, 0), 0.0f);
    EXPECT_EQ(plain.At(5, 0), 2.0f);
}

TEST(WaveTest, MixPansWithEqualPower) {
    Wave wave(2, 100, 3);
    wave.Mix({1.0f}, 0, 1.0f, -1.0f, false);  // hard left
    wave.Mix({1.0f}, 1, 1.0f, 0.0f, false);   // centre
    EXPECT_NEAR(wave.At(0, 0), 1.0f, 1e-6);
    EXPECT_NEAR(wave.At(0, 1), 0.0f, 1e-6);
    EXPECT_NEAR(wave.At(1, 0), std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(wave.At(1, 1), std::sqrt(0.5f), 1e-6);
}

TEST(WaveTest, TrimSilenceKeepsTheSoundAndAShortTail) {
    Wave wave(1, 1000, 500);
    wave.At(100, 0) = 0.5f;
    wave.TrimSilence(0.01f);
    // Frames 0 to 100 make 101, and 10 ms at 1000 Hz adds 10. The silence in front stays, so the
    // sample keeps its index.
    EXPECT_EQ(wave.Frames(), 111u);  // up to the last loud frame, then 10 ms
    EXPECT_EQ(wave.At(100, 0), 0.5f);
}

}  // namespace
}  // namespace soundtool
