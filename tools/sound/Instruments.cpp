/*
 * Synthesises mono float buffers and processes them in place. The tone makers compute a waveform
 * and its envelope sample by sample, then call Declick so that the buffer starts and ends at zero.
 * The filters share one coefficient formula and AddAt mixes finished buffers. Pluck and NoiseBurst
 * draw from the caller's generator, so the order of calls on one generator affects the result.
 */
#include "tools/sound/Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace soundtool {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

std::size_t FramesOf(double seconds, int rate) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
}

double OnePoleCoefficient(double hz, int rate) {
    // The clamp keeps the cutoff below half the sample rate and the result between 0 and 1, where
    // the filters are stable. At 44100 Hz, a cutoff of 1000 Hz gives about 0.133.
    return 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, rate * 0.45) / rate);
}

}  // namespace

double MidiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 57 is 220 Hz. Fractions give pitches between
    // the keys.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> FmTone(const FmVoice& voice, double hz, double seconds, int rate) {
    std::vector<float> out(FramesOf(seconds, rate));
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The modulation depth decays on its own clock, so the tone can lose its brightness while
        // it still sounds.
        const double index = voice.index * std::exp(-t / voice.indexDecay);
        const double level = std::min(1.0, t / voice.attack) * std::exp(-t / voice.decay);
        out[i] = static_cast<float>(level * std::sin(carrier + index * std::sin(modulator)));
        carrier += kTwoPi * hz / rate;
        modulator += kTwoPi * hz * voice.ratio / rate;
    }
    const std::size_t release = std::min(out.size(), FramesOf(voice.release, rate));
    for (std::size_t i = 0; i < release; ++i) {
        // Counts from the end: the last sample gets factor 0 and the gain rises towards the start
        // of the release.
        out[out.size() - 1 - i] *= static_cast<float>(i) / release;
    }
    Declick(out, rate);
    return out;
}

std::vector<float> Pluck(double hz, double seconds, int rate, double brightness, Random& random) {
    std::vector<float> out(FramesOf(seconds, rate));
    // The delay line holds one period of noise, and its length sets the pitch. It is a whole
    // number of samples, so 440 Hz at 44100 gives 100 samples, sounding near 441 Hz.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz));
    std::vector<float> line(period);
    for (float& s : line) s = static_cast<float>(random.Range(-1.0, 1.0));
    // A softer excitation: smooth the initial noise once.
    for (std::size_t i = 1; i < period; ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (pos + 1) % period;
        const float value = line[pos];
        line[pos] =
            static_cast<float>(brightness * value + (1.0 - brightness) * line[next]) * 0.996f;
        out[i] = value;
        pos = next;
    }
    LowPass(out, hz * 6.0, rate);
    Declick(out, rate);
    return out;
}

std::vector<float> PadTone(double hz, double seconds, int rate, double attack, double release) {
    static constexpr double kPartials[] = {1.0, 0.32, 0.16, 0.06};
    static constexpr double kDetuneCents[] = {-7.0, 0.0, 6.0};
    std::vector<float> out(FramesOf(seconds, rate));
    const double releaseStart = std::max(0.0, seconds - release);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0.0;
        for (double cents : kDetuneCents) {
            const double f = hz * std::pow(2.0, cents / 1200.0);
            for (int p = 0; p < 4; ++p) {
                // The phase offsets keep the partials from starting in step. The amplitudes of
                // three voices add up to at most 4.62, so after the division by 4 a sample stays
                // below about 1.16.
                value += kPartials[p] * std::sin(kTwoPi * f * (p + 1) * t + p * 1.7 + cents);
            }
        }
        double level = 1.0;
        if (t < attack) level = 0.5 - 0.5 * std::cos(M_PI * t / attack);
        // Multiplies the attack level, so the two ramps combine when a short tone makes them
        // overlap.
        if (t > releaseStart) level *= 0.5 + 0.5 * std::cos(M_PI * (t - releaseStart) / release);
        out[i] = static_cast<float>(value * level / 4.0);
    }
    Declick(out, rate);
    return out;
}

std::vector<float> Glide(double hz0, double hz1, double glide, double seconds, double decay,
                         int rate) {
    std::vector<float> out(FramesOf(seconds, rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double k = std::min(1.0, t / glide);
        // Moves by equal pitch steps, so both frequencies must be positive: halfway from 1500 to
        // 760 Hz is about 1068 Hz. After the glide time k stays 1 and the pitch holds.
        const double hz = hz0 * std::pow(hz1 / hz0, k);
        out[i] = static_cast<float>(std::exp(-t / decay) * std::sin(phase));
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += kTwoPi * hz / rate;
    }
    Declick(out, rate);
    return out;
}

std::vector<float> NoiseBurst(double seconds, double hz0, double hz1, double attack, double decay,
                              int rate, Random& random) {
    std::vector<float> out(FramesOf(seconds, rate));
    double a = 0.0;
    double b = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cutoff sweeps over the full length, whereas Glide reaches its end pitch after the
        // glide time.
        const double hz = hz0 * std::pow(hz1 / hz0, t / std::max(seconds, 1e-6));
        const double k = OnePoleCoefficient(hz, rate);
        a += k * (random.Range(-1.0, 1.0) - a);
        b += k * (a - b);
        const double level =
            std::min(1.0, t / attack) * std::exp(-std::max(0.0, t - attack) / decay);
        out[i] = static_cast<float>(b * level * 2.5);
    }
    Declick(out, rate);
    return out;
}

void LowPass(std::vector<float>& signal, double hz, int rate) {
    // Two one-pole stages in a row, starting from silence, give a steeper slope than one.
    const double k = OnePoleCoefficient(hz, rate);
    double a = 0.0;
    double b = 0.0;
    for (float& s : signal) {
        a += k * (s - a);
        b += k * (a - b);
        s = static_cast<float>(b);
    }
}

void HighPass(std::vector<float>& signal, double hz, int rate) {
    // Works on a copy because LowPass overwrites its input; what the low-pass keeps is then
    // subtracted.
    std::vector<float> low = signal;
    LowPass(low, hz, rate);
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] -= low[i];
}

void Saturate(std::vector<float>& signal, double drive) {
    // Quiet samples pass almost unchanged and loud ones level off at 1 / drive: with drive 3 a
    // sample of 1.0 becomes about 0.33.
    for (float& s : signal) s = static_cast<float>(std::tanh(drive * s) / drive);
}

void Declick(std::vector<float>& signal, int rate) {
    // Ramps of 2 ms, 88 samples at 44100 Hz, limited to half the buffer so that they cannot
    // overlap. Buffers under two samples get none.
    const std::size_t n = std::min(signal.size() / 2, static_cast<std::size_t>(0.002 * rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        signal[i] *= k;
        signal[signal.size() - 1 - i] *= k;
    }
}

void AddAt(std::vector<float>& signal, const std::vector<float>& other, std::size_t offset,
           float gain) {
    // The buffer grows to fit and any gap is silent; it never shrinks, and sums are not limited to
    // 1.
    if (signal.size() < offset + other.size()) signal.resize(offset + other.size(), 0.0f);
    for (std::size_t i = 0; i < other.size(); ++i) signal[offset + i] += gain * other[i];
}

}  // namespace soundtool
