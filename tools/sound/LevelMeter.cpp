/*
 * Measures a sound's peak and RMS levels in decibels and scales it to a target. Normalize takes
 * one Measure pass, turns the chosen RMS into a gain and lets the peak limit lower it. Silence
 * reads as -120 dB, so no infinity reaches the arithmetic.
 */
#include "tools/sound/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundtool {

double ToDb(double amplitude) {
    return amplitude > 1e-6 ? 20.0 * std::log10(amplitude) : -120.0;
}

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

Levels Measure(const Wave& wave) {
    Levels levels;
    const std::size_t frames = wave.Frames();
    if (frames == 0) return levels;
    const int channels = wave.Channels();
    double peak = 0.0;
    double total = 0.0;
    // Per-frame energy (mean over channels), then a running window sum.
    std::vector<double> energy(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double e = 0.0;
        for (int c = 0; c < channels; ++c) {
            const double s = wave.At(f, c);
            peak = std::max(peak, std::fabs(s));
            e += s * s;
        }
        energy[f] = e / channels;
        total += energy[f];
    }
    const std::size_t window = std::min(frames, static_cast<std::size_t>(0.1 * wave.SampleRate()));
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        sum += energy[f];
        if (f >= window) sum -= energy[f - window];
        // Only full windows count. A sound shorter than 100 ms uses its whole length as the
        // window, so its level is not diluted.
        if (f + 1 >= window) loudest = std::max(loudest, sum / window);
    }
    levels.peakDb = ToDb(peak);
    levels.rmsDb = ToDb(std::sqrt(total / frames));
    levels.windowRmsDb = ToDb(std::sqrt(std::max(loudest, 0.0)));
    return levels;
}

double Normalize(Wave& wave, const LevelTarget& target) {
    const Levels now = Measure(wave);
    const double measured = target.byWindow ? now.windowRmsDb : now.rmsDb;
    double gainDb = target.targetDb - measured;
    // With RMS -30, peak -6, target -18 and limit -1, the target asks for +12 dB but the peak
    // allows only +5, so 5 is applied.
    gainDb = std::min(gainDb, target.peakLimitDb - now.peakDb);
    wave.Scale(static_cast<float>(FromDb(gainDb)));
    return gainDb;
}

}  // namespace soundtool
