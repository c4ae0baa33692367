#pragma once

#include <vector>

#include "tools/sound/Random.h"

namespace soundtool {

// The tone generators: each returns a mono note of the given length, starting and ending at 0.

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

// Two-operator FM: a carrier at the note and a modulator at ratio times the note.
struct FmVoice {
    double ratio = 1.0;       // modulator / carrier frequency
    double index = 1.0;       // modulation depth at the start
    double indexDecay = 0.3;  // seconds for the depth to fall by e
    double attack = 0.005;    // seconds
    double decay = 0.5;       // seconds for the level to fall by e
    double release = 0.05;    // fade at the end, seconds
};
std::vector<float> FmTone(const FmVoice& voice, double hz, double seconds, int rate);

// A plucked string (Karplus-Strong); brightness 0.5 is the mellow classic average, towards 1
// the string rings brighter and longer.
std::vector<float> Pluck(double hz, double seconds, int rate, double brightness, Random& random);

// A soft pad: a few detuned harmonics under a slow swell and release.
std::vector<float> PadTone(double hz, double seconds, int rate, double attack, double release);

// A sine gliding exponentially from hz0 to hz1 over glide seconds, decaying by e every decay.
std::vector<float> Glide(double hz0, double hz1, double glide, double seconds, double decay,
                         int rate);

// Low-passed noise whose cut-off moves from hz0 to hz1, with an attack and an e-fold decay.
std::vector<float> NoiseBurst(double seconds, double hz0, double hz1, double attack, double decay,
                              int rate, Random& random);

// Two cascaded one-pole filters.
void LowPass(std::vector<float>& signal, double hz, int rate);
void HighPass(std::vector<float>& signal, double hz, int rate);
// tanh saturation normalised so that small signals keep their level.
void Saturate(std::vector<float>& signal, double drive);
// Short linear fades so that a note never starts or ends with a step.
void Declick(std::vector<float>& signal, int rate);
// Adds other into signal from offset on (growing signal when needed).
void AddAt(std::vector<float>& signal, const std::vector<float>& other, std::size_t offset,
           float gain);

}  // namespace soundtool
