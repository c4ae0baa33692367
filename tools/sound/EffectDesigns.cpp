/*
 * Builds each effect from synthesised layers: glides, FM tones, pads and noise bursts are summed
 * with AddAt into one float buffer, which becomes a mono Wave at the end. Dry effects finish in
 * FromMono, while those with a reverb tail finish in WithRoom. Pitches are mostly MIDI notes and
 * times are seconds. Each effect that uses noise owns a generator with a fixed seed, so its noise
 * does not depend on which effects were made before.
 */
#include "tools/sound/EffectDesigns.h"

#include <cmath>
#include <vector>

#include "tools/sound/Instruments.h"
#include "tools/sound/Random.h"
#include "tools/sound/Reverb.h"

namespace soundtool {

namespace {

constexpr int kRate = kEffectRate;

// The wave is sized to the buffer, so the effect ends with its longest layer.
Wave FromMono(const std::vector<float>& mono) {
    Wave wave(1, kRate, mono.size());
    wave.Mix(mono, 0, 1.0f, 0.0f, false);
    return wave;
}

// Turns a start time into a sample offset for AddAt, cutting off fractions: 0.5 s is 22050.
std::size_t At(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// The ratio of 3.5 puts the FM side tones between the harmonics, which gives the metallic colour.
// They fade with indexDecay, leaving a purer tone to ring on.
FmVoice Bell(double decay) {
    FmVoice v;
    v.ratio = 3.5;
    v.index = 1.6;
    v.indexDecay = 0.12;
    v.attack = 0.003;
    v.decay = decay;
    v.release = 0.08;
    return v;
}

// A whole ratio keeps the side tones harmonic, and the 0.03 s index decay confines their
// brightness to the strike.
FmVoice Mallet(double decay) {
    FmVoice v;
    v.ratio = 4.0;
    v.index = 0.9;
    v.indexDecay = 0.03;
    v.attack = 0.002;
    v.decay = decay;
    v.release = 0.05;
    return v;
}

// With a ratio of 1 the side tones fall on the plain harmonics; the slower attack takes the edge
// off the start.
FmVoice SoftKey(double decay) {
    FmVoice v;
    v.ratio = 1.0;
    v.index = 1.2;
    v.indexDecay = 0.4;
    v.attack = 0.01;
    v.decay = decay;
    v.release = 0.15;
    return v;
}

Wave WithRoom(std::vector<float> mono, double size, double wet, double tail) {
    Wave wave = FromMono(mono);
    Reverb(size, 0.5, wet).ApplyWithTail(wave, tail);
    // Trimming comes after the reverb because the tail decides where the sound ends, and the fade
    // comes last so that it acts on the ends the trim leaves.
    wave.TrimSilence(1e-4f);
    wave.Fade(0.0, 0.02);
    return wave;
}

}  // namespace

Wave MakeFillClick() {
    Random random(11);
    std::vector<float> out = Glide(MidiToHz(84) * 1.25, MidiToHz(84), 0.012, 0.11, 0.022, kRate);
    // The partial at about 2.76 times the pitch is not a harmonic; it dies within a few
    // milliseconds and colours only the knock.
    AddAt(out, Glide(MidiToHz(84) * 2.76, MidiToHz(84) * 2.7, 0.01, 0.05, 0.008, kRate), 0, 0.25f);
    AddAt(out, NoiseBurst(0.012, 5000, 2500, 0.0005, 0.002, kRate, random), 0, 0.35f);
    AddAt(out, Glide(MidiToHz(60), MidiToHz(59), 0.03, 0.1, 0.03, kRate), 0, 0.3f);
    return FromMono(out);
}

Wave MakeCrossClick() {
    Random random(12);
    std::vector<float> out = Glide(MidiToHz(76) * 1.15, MidiToHz(76), 0.01, 0.09, 0.018, kRate);
    AddAt(out, NoiseBurst(0.02, 2600, 1200, 0.001, 0.004, kRate, random), 0, 0.45f);
    // Filters the sum, so the glide and the noise are dulled together.
    LowPass(out, 5000, kRate);
    return FromMono(out);
}

Wave MakeErrorClick() {
    std::vector<float> out = Glide(MidiToHz(55), MidiToHz(53), 0.2, 0.32, 0.11, kRate);
    // A semitone above the first glide: about 208 against 196 Hz, which beat roughly 12 times a
    // second.
    AddAt(out, Glide(MidiToHz(56), MidiToHz(54), 0.2, 0.32, 0.11, kRate), 0, 0.9f);
    // Saturating the sum makes the two tones distort each other. The low-pass then removes the
    // harsh top, and the low glide is added afterwards so that it stays undistorted.
    Saturate(out, 3.0);
    LowPass(out, 1400, kRate);
    AddAt(out, Glide(MidiToHz(43), MidiToHz(41), 0.25, 0.3, 0.09, kRate), 0, 0.5f);
    return FromMono(out);
}

Wave MakeHint() {
    Random random(14);
    std::vector<float> out;
    const int notes[] = {84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 6; ++i) {
        // Six bells start 0.055 s apart and overlap, each a little quieter: the last begins at
        // 0.275 s with gain 0.35.
        AddAt(out, FmTone(Bell(0.35), MidiToHz(notes[i]), 0.6, kRate), At(0.055 * i),
              0.55f - 0.04f * i);
    }
    std::vector<float> shimmer = NoiseBurst(0.6, 9000, 6000, 0.1, 0.2, kRate, random);
    HighPass(shimmer, 5000, kRate);
    AddAt(out, shimmer, 0, 0.12f);
    return WithRoom(out, 0.6, 0.25, 0.8);
}

Wave MakeLevelShow() {
    Random random(15);
    std::vector<float> air = NoiseBurst(0.5, 350, 2200, 0.25, 0.12, kRate, random);
    std::vector<float> out = air;
    for (float& s : out) s *= 0.5f;
    // The first chime and its lower octave start at 0.28 s, just after the air peaks at 0.25 s.
    AddAt(out, FmTone(Bell(0.45), MidiToHz(79), 0.8, kRate), At(0.28), 0.5f);
    AddAt(out, FmTone(Bell(0.55), MidiToHz(86), 0.9, kRate), At(0.4), 0.45f);
    AddAt(out, FmTone(SoftKey(0.5), MidiToHz(67), 0.9, kRate), At(0.28), 0.3f);
    return WithRoom(out, 0.6, 0.25, 0.9);
}

Wave MakeLevelWin() {
    std::vector<float> out;
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        AddAt(out, FmTone(Mallet(0.25), MidiToHz(arpeggio[i]), 0.5, kRate), At(0.11 * i), 0.6f);
    }
    const double chordAt = 0.5;
    for (int note : {72, 76, 79, 84, 88}) {
        AddAt(out, FmTone(Bell(0.9), MidiToHz(note), 1.8, kRate), At(chordAt), 0.22f);
        // Each chord note gets a pad an octave lower, so ten layers start together, at gains well
        // below the arpeggio's.
        AddAt(out, PadTone(MidiToHz(note - 12), 1.7, kRate, 0.05, 1.2), At(chordAt), 0.18f);
    }
    return WithRoom(out, 0.7, 0.3, 1.2);
}

Wave MakeLevelLose() {
    std::vector<float> out;
    const int notes[] = {69, 65, 62};
    for (int i = 0; i < 3; ++i) {
        AddAt(out, FmTone(SoftKey(0.45), MidiToHz(notes[i]), 0.7, kRate), At(0.3 * i), 0.5f);
    }
    // The last note sinks a little as it fades.
    std::vector<float> sink = Glide(MidiToHz(57), MidiToHz(56.4), 0.9, 1.1, 0.5, kRate);
    LowPass(sink, 1500, kRate);
    AddAt(out, sink, At(0.9), 0.35f);
    AddAt(out, PadTone(MidiToHz(50), 1.2, kRate, 0.1, 0.8), At(0.9), 0.25f);
    return WithRoom(out, 0.6, 0.3, 1.0);
}

Wave MakeButtonClick() {
    Random random(19);
    // Falls by nearly an octave in 18 ms; MakeButtonBack does the same from a lower start.
    std::vector<float> out = Glide(1500, 760, 0.018, 0.06, 0.014, kRate);
    AddAt(out, NoiseBurst(0.008, 6000, 3000, 0.0005, 0.0015, kRate, random), 0, 0.2f);
    return FromMono(out);
}

Wave MakeButtonBack() {
    Random random(20);
    std::vector<float> out = Glide(950, 470, 0.022, 0.07, 0.016, kRate);
    AddAt(out, NoiseBurst(0.008, 4000, 2000, 0.0005, 0.0015, kRate, random), 0, 0.2f);
    return FromMono(out);
}

Wave MakePageTurn() {
    Random random(21);
    // Pure noise whose cutoff falls from 3200 to 700 Hz; the high-pass takes out the rumble below.
    std::vector<float> out = NoiseBurst(0.32, 3200, 700, 0.05, 0.08, kRate, random);
    HighPass(out, 300, kRate);
    return FromMono(out);
}

}  // namespace soundtool
