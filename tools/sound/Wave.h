#pragma once

#include <cstddef>
#include <vector>

namespace soundtool {

// Interleaved float samples, nominally in [-1, 1].
class Wave {
public:
    Wave(int channels, int sampleRate, std::size_t frames);
    static Wave OfSeconds(int channels, int sampleRate, double seconds);

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return frames_; }
    double Seconds() const { return static_cast<double>(frames_) / sampleRate_; }

    float At(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    float& At(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
    const std::vector<float>& Samples() const { return samples_; }
    std::vector<float>& Samples() { return samples_; }

    // Adds a mono signal from startFrame on, panned (-1 left .. 1 right, equal power).
    // With wrap, samples past the end continue at the start (for seamless loops);
    // without, they are dropped.
    void Mix(const std::vector<float>& mono, long startFrame, float gain, float pan, bool wrap);
    void Scale(float gain);
    // Linear fades at both ends, in seconds.
    void Fade(double inSeconds, double outSeconds);
    // Drops trailing frames whose samples all stay below the threshold (keeps a short tail).
    void TrimSilence(float threshold);

private:
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    std::vector<float> samples_;
};

}  // namespace soundtool
