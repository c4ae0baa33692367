/*
 * Samples a sine wave, writes the same value to every channel and encodes the result in memory.
 */
#include "tests/support/OggFixtures.h"

#include <cmath>

#include "tools/sound/VorbisCodec.h"
#include "tools/sound/Wave.h"

namespace testkit {

std::vector<uint8_t> MakeOggTone(const OggTone& tone) {
    // The defaults give 0.25 * 44100 = 11025 frames, and a step of about 0.0627 radians per frame.
    const auto frames = static_cast<size_t>(std::lround(tone.seconds * tone.sampleRate));
    soundtool::Wave wave(tone.channels, tone.sampleRate, frames);
    const double step = 2.0 * M_PI * tone.frequency / tone.sampleRate;
    for (size_t i = 0; i < frames; ++i) {
        const float value = tone.amplitude * static_cast<float>(std::sin(step * double(i)));
        for (int c = 0; c < tone.channels; ++c) wave.At(i, c) = value;
    }
    return soundtool::EncodeVorbis(wave, 0.5f, 1234, "tone");
}

}  // namespace testkit
