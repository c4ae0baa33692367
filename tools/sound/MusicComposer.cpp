/*
 * Renders a looping stereo track from a plan of chords, scale and tempo. Compose first fixes three
 * four-bar melodies, then walks the sections, layering pad, bass, arpeggio, shaker and lead into
 * one wave, and last runs the reverb round the loop. Timing, loudness and plucked strings draw
 * from the shared random_, so the order of the Add calls affects the sound, and a second Compose
 * on the same object continues the sequence instead of repeating it.
 */
#include "tools/sound/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/sound/Instruments.h"
#include "tools/sound/Reverb.h"

namespace soundtool {

namespace {

constexpr int kBeatsPerBar = 4;
// Must equal the length of each kRhythms string, and be two for each beat of the bar.
constexpr int kEighths = 8;
constexpr int kBarsPerSection = 4;

// Rhythms of one bar in eighths: 'x' starts a note.
const char* const kRhythms[] = {"x..x..x.", "x...x.x.", "x.x.x...", "x.....x.",
                                "x..x.x..", "x...x...", "..x.x.x.", "x......."};

}  // namespace

MusicComposer::MusicComposer(const TrackPlan& plan)
    : plan_(plan), random_(plan.seed), bars_(plan.sections * kBarsPerSection) {}

double MusicComposer::BeatSeconds() const {
    return 60.0 / plan_.bpm;
}

long MusicComposer::FrameOf(int bar, double beat) const {
    // A whole number of frames per beat keeps bars evenly spaced and the loop exact: at 72 bpm it
    // is 36750, so bar 1, beat 1.5 lands at 5.5 * 36750 = 202125.
    const long beatFrames = kMusicRate * 60 / plan_.bpm;
    return static_cast<long>(std::lround((bar * kBeatsPerBar + beat) * beatFrames));
}

Wave MusicComposer::Compose() {
    Wave wave(2, kMusicRate, static_cast<std::size_t>(FrameOf(bars_, 0)));
    const int low = plan_.root + 12;
    const int high = plan_.root + 26;
    // A separate generator keeps the melodies independent of how many draws the accompaniment
    // makes. The three motifs share it, so swapping these lines changes the tunes.
    Random motifs(plan_.seed * 31 + 7);
    const Motif a = MakeMotif(motifs, low, high);
    const Motif b = MakeMotif(motifs, low + 3, high + 3);
    const Motif a2 = Vary(a, motifs);

    for (int section = 0; section < plan_.sections; ++section) {
        const int first = section * kBarsPerSection;
        const bool intro = section == 0;
        // Five sections play intro, a, b, a2 and a quiet a2 as outro; four sections end on a2 at
        // full gain.
        const bool outro = section == plan_.sections - 1 && plan_.sections > 4;
        for (int bar = first; bar < first + kBarsPerSection; ++bar) {
            AddPad(wave, bar, intro ? 0.75f : 1.0f);
            AddBass(wave, bar, intro ? 0.6f : 1.0f);
            if (plan_.arpeggio || intro) AddArpeggio(wave, bar, intro ? 0.8f : 0.55f);
            if (plan_.shaker > 0.0f && !intro) AddShaker(wave, bar);
        }
        if (intro) continue;
        const int role = (section - 1) % 3;
        const Motif& motif = outro ? a2 : (role == 0 ? a : (role == 1 ? b : a2));
        AddMotif(wave, first, motif, outro ? 0.7f : 1.0f);
    }
    // Comes last because the finished end of the loop has to ring into its start.
    Reverb(0.78, 0.55, 0.32).ApplyLooped(wave);
    return wave;
}

// Walks one pitch through four bars: notes on slots 0 and 4 snap to the chord, the others move by
// scale steps, up one or down one or two. The pitch carries over bar lines, which keeps the melody
// connected.
MusicComposer::Motif MusicComposer::MakeMotif(Random& random, int low, int high) const {
    Motif motif(kBarsPerSection);
    int pitch = NearestChordTone((low + high) / 2, plan_.chords[0]);
    for (int bar = 0; bar < kBarsPerSection; ++bar) {
        const std::vector<int>& chord = plan_.chords[bar % plan_.chords.size()];
        const char* rhythm = kRhythms[random.Below(static_cast<int>(std::size(kRhythms)))];
        // Set after the draw, so the last bar still uses up a random number. The fixed rhythm
        // guarantees a closing note at slot 4.
        if (bar == kBarsPerSection - 1) rhythm = "x...x...";
        std::vector<int> starts;
        for (int s = 0; s < kEighths; ++s) {
            if (rhythm[s] == 'x') starts.push_back(s);
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const int slot = starts[i];
            if (slot == 0 || slot == 4) {
                pitch = NearestChordTone(pitch, chord);
            } else {
                pitch = StepInScale(pitch, random.Chance(0.5) ? 1 : -1 - random.Below(2));
            }
            if (pitch > high) pitch = StepInScale(pitch, -3);
            if (pitch < low) pitch = StepInScale(pitch, 3);
            // The last note of a bar may ring two eighths into the next: a start at slot 6 gets 10
            // - 6 = 4 eighths.
            const int next = i + 1 < starts.size() ? starts[i + 1] : kEighths + 2;
            motif[bar].push_back({slot, pitch, std::min(next - slot, 6)});
        }
    }
    // The phrase comes home: the last note becomes the nearest root of its chord.
    Note& last = motif.back().back();
    const int rootClass =
        (plan_.root + plan_.chords[(kBarsPerSection - 1) % plan_.chords.size()][0]) % 12;
    int best = last.pitch;
    // These thirteen semitones always include a root. With root 60 and a last chord starting at 7,
    // the class is 7 and pitch 83 falls to 79. The result may lie outside low and high.
    for (int p = last.pitch - 6; p <= last.pitch + 6; ++p) {
        if (p % 12 == rootClass &&
            (best % 12 != rootClass || std::abs(p - last.pitch) < std::abs(best - last.pitch))) {
            best = p;
        }
    }
    last.pitch = best;
    last.length = 8;
    return motif;
}

MusicComposer::Motif MusicComposer::Vary(const Motif& motif, Random& random) const {
    Motif varied = motif;
    // Keep the first two bars, answer in the third with notes a step away.
    for (Note& n : varied[2]) {
        if (n.slot != 0 && n.slot != 4) n.pitch = StepInScale(n.pitch, random.Chance(0.5) ? 1 : -1);
    }
    return varied;
}

// Ties go to the lower pitch, because the search rises and needs a strictly smaller distance: with
// root 60 and chord 0, 4, 7, 11, pitch 62 becomes 60, not 64.
int MusicComposer::NearestChordTone(int pitch, const std::vector<int>& chord) const {
    int best = pitch;
    int bestDistance = 100;
    for (int p = pitch - 6; p <= pitch + 6; ++p) {
        for (int c : chord) {
            if (((p - plan_.root - c) % 12 + 12) % 12 == 0 && std::abs(p - pitch) < bestDistance) {
                best = p;
                bestDistance = std::abs(p - pitch);
            }
        }
    }
    return best;
}

// Counts only scale notes: with root 60 and scale 0, 2, 4, 7, 9, three steps down from 79 pass 76
// and 74 to reach 72. Zero steps return the pitch; otherwise the scale needs an entry from 0 to
// 11, or the loop never ends.
int MusicComposer::StepInScale(int pitch, int steps) const {
    const int direction = steps > 0 ? 1 : -1;
    int p = pitch;
    for (int moved = 0; moved != steps;) {
        p += direction;
        // The remainder is negative for notes below the root, so 12 is added to bring the degree
        // into 0 to 11.
        const int degree = ((p - plan_.root) % 12 + 12) % 12;
        if (std::find(plan_.scale.begin(), plan_.scale.end(), degree) != plan_.scale.end()) {
            moved += direction;
        }
    }
    return p;
}

void MusicComposer::AddPad(Wave& wave, int bar, float gain) {
    const std::vector<int>& chord = plan_.chords[bar % plan_.chords.size()];
    // Each pad starts half a second early and lasts 1.2 s longer than its bar, so neighbours
    // overlap by 1.2 s. Bar 0 therefore starts at frame -22050, before the loop point.
    const double seconds = kBeatsPerBar * BeatSeconds() + 1.2;
    for (std::size_t i = 0; i < chord.size(); ++i) {
        const int pitch = plan_.root - 12 + chord[i];
        const float pan = (i % 2 == 0 ? -0.45f : 0.45f);
        wave.Mix(PadTone(MidiToHz(pitch), seconds, kMusicRate, 0.9, 1.3),
                 FrameOf(bar, 0) - kMusicRate / 2, 0.075f * gain, pan, true);
    }
}

void MusicComposer::AddBass(Wave& wave, int bar, float gain) {
    const std::vector<int>& chord = plan_.chords[bar % plan_.chords.size()];
    FmVoice voice;
    voice.ratio = 1.0;
    voice.index = 0.6;
    voice.indexDecay = 0.25;
    voice.attack = 0.02;
    voice.decay = 1.1;
    voice.release = 0.3;
    const int root = plan_.root - 24 + chord[0];
    wave.Mix(FmTone(voice, MidiToHz(root), 2.2, kMusicRate), FrameOf(bar, 0), 0.16f * gain, 0.0f,
             true);
    if (bar % 2 == 1) {
        wave.Mix(FmTone(voice, MidiToHz(root + 7), 1.6, kMusicRate), FrameOf(bar, 2.5), 0.1f * gain,
                 0.0f, true);
    }
}

// Each voice sounds 0.8 to 1.2 s past the written length, so notes ring into the next. Pluck also
// draws from random_, so changing the lead shifts the later draws.
std::vector<float> MusicComposer::LeadNote(int pitch, double seconds) {
    FmVoice voice;
    switch (plan_.lead) {
        case TrackPlan::Lead::Bell:
            voice.ratio = 3.5;
            voice.index = 1.1;
            voice.indexDecay = 0.15;
            voice.attack = 0.004;
            voice.decay = 0.7;
            voice.release = 0.25;
            return FmTone(voice, MidiToHz(pitch), seconds + 1.0, kMusicRate);
        case TrackPlan::Lead::Pluck:
            return Pluck(MidiToHz(pitch), seconds + 1.2, kMusicRate, 0.62, random_);
        case TrackPlan::Lead::Key:
            voice.ratio = 1.0;
            voice.index = 1.4;
            voice.indexDecay = 0.35;
            voice.attack = 0.006;
            voice.decay = 0.9;
            voice.release = 0.3;
            return FmTone(voice, MidiToHz(pitch), seconds + 0.8, kMusicRate);
    }
    return {};
}

void MusicComposer::AddMotif(Wave& wave, int firstBar, const Motif& motif, float gain) {
    const double eighth = BeatSeconds() / 2;
    for (int bar = 0; bar < kBarsPerSection; ++bar) {
        for (const Note& n : motif[bar]) {
            // Up to 176 frames early or late, about 4 ms. Separate statements fix the order of
            // these three draws.
            const long swing = static_cast<long>(random_.Range(-0.004, 0.004) * kMusicRate);
            const float velocity = static_cast<float>(random_.Range(0.8, 1.0));
            const float pan = static_cast<float>(random_.Range(-0.25, 0.25));
            wave.Mix(LeadNote(n.pitch, n.length * eighth),
                     FrameOf(firstBar + bar, n.slot / 2.0) + swing, 0.28f * gain * velocity, pan,
                     true);
        }
    }
}

void MusicComposer::AddArpeggio(Wave& wave, int bar, float gain) {
    const std::vector<int>& chord = plan_.chords[bar % plan_.chords.size()];
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int s = 0; s < kEighths; ++s) {
        // Only off-beat eighths can drop out, so the beats stay marked.
        if (s % 2 == 1 && random_.Chance(0.3)) continue;
        // A three-note chord has no index 3, so it wraps to index 0 an octave higher; four-note
        // chords never take the extra 12.
        const int tone = chord[kOrder[s] % chord.size()] +
                         (kOrder[s] >= static_cast<int>(chord.size()) ? 12 : 0);
        const int pitch = plan_.root + tone;
        const float pan = s % 2 == 0 ? -0.35f : 0.35f;
        wave.Mix(Pluck(MidiToHz(pitch), 1.2, kMusicRate, 0.52, random_), FrameOf(bar, s / 2.0),
                 0.07f * gain * static_cast<float>(random_.Range(0.7, 1.0)), pan, true);
    }
}

void MusicComposer::AddShaker(Wave& wave, int bar) {
    for (int s = 1; s < kEighths; s += 2) {
        std::vector<float> hit = NoiseBurst(0.06, 9000, 7000, 0.008, 0.012, kMusicRate, random_);
        // The burst is already low-passed from 9000 down to 7000 Hz, so this leaves a thin, high
        // band.
        HighPass(hit, 5000, kMusicRate);
        wave.Mix(hit, FrameOf(bar, s / 2.0),
                 plan_.shaker * static_cast<float>(random_.Range(0.6, 1.0)), 0.3f, true);
    }
}

}  // namespace soundtool
