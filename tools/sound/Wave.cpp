/*
 * Holds the sample buffer and the operations that build a sound in place: mixing mono signals in,
 * scaling, fading and trimming. Samples start at zero, so Mix can simply add to them. The frame
 * count and the buffer size must change together, because indexing relies on both.
 */
#include "tools/sound/Wave.h"

#include <algorithm>
#include <cmath>

namespace soundtool {

Wave::Wave(int channels, int sampleRate, std::size_t frames)
    : channels_(channels),
      sampleRate_(sampleRate),
      frames_(frames),
      samples_(frames * channels, 0.0f) {}

Wave Wave::OfSeconds(int channels, int sampleRate, double seconds) {
    return Wave(channels, sampleRate, static_cast<std::size_t>(std::lround(seconds * sampleRate)));
}

void Wave::Mix(const std::vector<float>& mono, long startFrame, float gain, float pan, bool wrap) {
    if (frames_ == 0) return;
    // Maps pan to an angle from 0 to a quarter turn: -1 gives gains 1 and 0, while 0 gives about
    // 0.707 on both sides.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * M_PI;
    float channelGain[2] = {static_cast<float>(std::cos(angle)),
                            static_cast<float>(std::sin(angle))};
    if (channels_ == 1) channelGain[0] = 1.0f;
    const long count = static_cast<long>(frames_);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        long frame = startFrame + static_cast<long>(i);
        if (wrap) {
            frame %= count;
            // The remainder keeps the sign in C++: with 100 frames, -3 stays -3 and becomes 97
            // here.
            if (frame < 0) frame += count;
        } else if (frame < 0 || frame >= count) {
            continue;
        }
        for (int c = 0; c < channels_ && c < 2; ++c) {
            At(static_cast<std::size_t>(frame), c) += mono[i] * gain * channelGain[c];
        }
    }
}

void Wave::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void Wave::Fade(double inSeconds, double outSeconds) {
    // A length of zero skips its loop, so nothing is divided by zero. Overlapping fades multiply.
    const std::size_t in = std::min(frames_, static_cast<std::size_t>(inSeconds * sampleRate_));
    const std::size_t out = std::min(frames_, static_cast<std::size_t>(outSeconds * sampleRate_));
    for (std::size_t f = 0; f < in; ++f) {
        for (int c = 0; c < channels_; ++c) At(f, c) *= static_cast<float>(f) / in;
    }
    for (std::size_t f = 0; f < out; ++f) {
        for (int c = 0; c < channels_; ++c) At(frames_ - 1 - f, c) *= static_cast<float>(f) / out;
    }
}

void Wave::TrimSilence(float threshold) {
    std::size_t last = 0;
    for (std::size_t f = 0; f < frames_; ++f) {
        for (int c = 0; c < channels_; ++c) {
            if (std::fabs(At(f, c)) >= threshold) last = f;
        }
    }
    // Keeps 10 ms after the last loud frame, 441 frames at 44100 Hz, without growing the wave.
    const std::size_t keep =
        std::min(frames_, last + 1 + static_cast<std::size_t>(0.01 * sampleRate_));
    frames_ = keep;
    samples_.resize(keep * channels_);
}

}  // namespace soundtool
