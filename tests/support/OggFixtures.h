#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// A sine tone encoded as Ogg Vorbis in memory (the sound tool's encoder), for sound tests.
struct OggTone {
    int channels = 1;
    int sampleRate = 44100;
    float seconds = 0.25f;
    float frequency = 440.0f;
    float amplitude = 0.5f;
};

std::vector<uint8_t> MakeOggTone(const OggTone& tone);

}  // namespace testkit
