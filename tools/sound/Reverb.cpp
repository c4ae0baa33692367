/*
 * Adds a room sound to a wave. Each channel has its own Room, but all are fed the same mono mix,
 * so the width of the reverb comes from their slightly different delays. In a Room the input goes
 * through the combs in parallel and their sum through the all-passes in series. These keep state
 * between samples, so frames must be processed in order.
 */
#include "tools/sound/Reverb.h"

#include <cmath>
#include <vector>

namespace soundtool {

namespace {

constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassDelays[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// A delay line that feeds back into itself. store_ is a one-pole low-pass inside the loop, so high
// frequencies fade faster than low ones with each round.
class Comb {
public:
    Comb(int length, double feedback, double damping)
        : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}
    float Process(float input) {
        const float out = buffer_[pos_];
        store_ = static_cast<float>(out * (1.0 - damping_) + store_ * damping_);
        buffer_[pos_] = static_cast<float>(input + store_ * feedback_);
        pos_ = (pos_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
    float store_ = 0.0f;
    double feedback_;
    double damping_;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(length, 0.0f) {}
    float Process(float input) {
        // Read before the slot is overwritten, which makes the delay exactly the buffer's length.
        const float delayed = buffer_[pos_];
        buffer_[pos_] = input + delayed * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return delayed - input;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

struct Room {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;

    Room(int rate, int spread, double feedback, double damping) {
        const double scale = rate / 44100.0;
        for (int d : kCombDelays) {
            // At 44100 Hz the second channel's first comb is 1116 + 23 = 1139 samples long; at
            // 22050 Hz it is 569.
            combs.emplace_back(static_cast<int>((d + spread) * scale), feedback, damping);
        }
        for (int d : kAllPassDelays) allPasses.emplace_back(static_cast<int>((d + spread) * scale));
    }
    float Process(float input) {
        float sum = 0.0f;
        for (Comb& c : combs) sum += c.Process(input);
        for (AllPass& a : allPasses) sum = a.Process(sum);
        return sum;
    }
};

}  // namespace

// Sizes 0 to 1 give a feedback of 0.7 to 0.98. It must stay below 1, or the combs would not die
// away.
Reverb::Reverb(double size, double damping, double wet)
    : feedback_(0.7 + 0.28 * size), damping_(damping * 0.4), wet_(wet * 3.0) {}

void Reverb::ApplyWithTail(Wave& wave, double tailSeconds) const {
    Wave longer = Wave::OfSeconds(wave.Channels(), wave.SampleRate(), wave.Seconds() + tailSeconds);
    // The longer wave must hold at least as many samples as the old one, so tailSeconds must not
    // be negative.
    std::copy(wave.Samples().begin(), wave.Samples().end(), longer.Samples().begin());
    wave = std::move(longer);
    Apply(wave, false);
}

void Reverb::ApplyLooped(Wave& wave) const {
    Apply(wave, true);
}

void Reverb::Apply(Wave& wave, bool looped) const {
    const std::size_t frames = wave.Frames();
    if (frames == 0) return;
    const int channels = wave.Channels();
    std::vector<Room> rooms;
    for (int c = 0; c < channels; ++c) {
        rooms.emplace_back(wave.SampleRate(), c * kStereoSpread, feedback_, damping_);
    }
    const Wave dry = wave;
    // A loop runs round twice: the first pass fills the room, the second is kept.
    const std::size_t passes = looped ? 2 : 1;
    for (std::size_t i = 0; i < frames * passes; ++i) {
        const std::size_t f = i % frames;
        float input = 0.0f;
        for (int c = 0; c < channels; ++c) input += dry.At(f, c);
        input *= 0.015f / channels;
        for (int c = 0; c < channels; ++c) {
            const float room = rooms[c].Process(input);
            // A single pass writes from the first frame; a loop writes only once i reaches frames.
            if (i >= frames * (passes - 1)) {
                wave.At(f, c) = dry.At(f, c) + static_cast<float>(wet_ * room);
            }
        }
    }
}

}  // namespace soundtool
