#pragma once

#include "tools/sound/Wave.h"

namespace soundtool {

// Levels in dBFS (0 dB is a full-scale sample).
struct Levels {
    double peakDb = -120.0;
    // RMS over the whole sound.
    double rmsDb = -120.0;
    // Loudest RMS over a sliding 100 ms window: what a short effect sounds like.
    double windowRmsDb = -120.0;
};

double ToDb(double amplitude);
double FromDb(double db);

Levels Measure(const Wave& wave);

// How a sound is brought to its level: the measure that must reach the target, and the
// highest peak allowed (the gain is lowered when the target would go past it).
struct LevelTarget {
    bool byWindow = true;
    double targetDb = -18.0;
    double peakLimitDb = -1.0;
};

// Scales the wave to the target; returns the gain applied in dB.
double Normalize(Wave& wave, const LevelTarget& target);

}  // namespace soundtool
