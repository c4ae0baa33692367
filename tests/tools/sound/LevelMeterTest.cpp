#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/LevelMeter.h"

namespace soundtool {
namespace {

Wave Sine(double amplitude, double seconds, double silenceAfter = 0.0) {
    Wave wave = Wave::OfSeconds(1, 44100, seconds + silenceAfter);
    const auto frames = static_cast<std::size_t>(seconds * 44100);
    for (std::size_t f = 0; f < frames; ++f) {
        wave.At(f, 0) = static_cast<float>(amplitude * std::sin(2 * M_PI * 441.0 * f / 44100));
    }
    return wave;
}

TEST(LevelMeterTest, MeasuresPeakWholeRmsAndLoudestWindow) {
    // Half a second of a sine followed by half a second of silence.
    const Levels levels = Measure(Sine(0.5, 0.5, 0.5));
    EXPECT_NEAR(levels.peakDb, ToDb(0.5), 0.01);
    EXPECT_NEAR(levels.windowRmsDb, ToDb(0.5 / std::sqrt(2.0)), 0.05);
    EXPECT_NEAR(levels.rmsDb, ToDb(0.5 / std::sqrt(2.0)) - 3.01, 0.05);
}

TEST(LevelMeterTest, NormalizeReachesTheTargetUnlessThePeakWouldPassItsLimit) {
    struct Case {
        bool byWindow;
        double targetDb;
        double expectedLoudnessDb;
        double expectedPeakDb;
    };
    const double sinePeakOverRms = 3.01;
    const Case cases[] = {
        {true, -18.0, -18.0, -18.0 + sinePeakOverRms},
        // Whole-sound RMS: the silent half keeps the loudest window 3 dB above it.
        {false, -24.0, -24.0 + 3.01, -24.0 + 3.01 + sinePeakOverRms},
        // A target that would need a peak above -1 dBFS stops at the peak limit.
        {true, -2.0, -1.0 - sinePeakOverRms, -1.0},
    };
    for (const Case& c : cases) {
        Wave wave = Sine(0.1, 0.5, 0.5);
        Normalize(wave, LevelTarget{c.byWindow, c.targetDb, -1.0});
        const Levels after = Measure(wave);
        EXPECT_NEAR(after.windowRmsDb, c.expectedLoudnessDb, 0.1) << c.targetDb;
        EXPECT_NEAR(after.peakDb, c.expectedPeakDb, 0.1) << c.targetDb;
    }
}

}  // namespace
}  // namespace soundtool
