#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/Random.h"
#include "tools/sound/Wave.h"

namespace soundtool {

constexpr int kMusicRate = 44100;

// One calm track: a chord progression in four-bar sections, a pad, a bass, a lead melody and
// optional plucked arpeggios and shaker. Everything is rendered round a loop, so the end flows
// into the start.
struct TrackPlan {
    enum class Lead { Bell, Pluck, Key };

    int bpm = 72;                          // 44100 * 60 / bpm must be a whole number of frames
    int sections = 5;                      // of four bars each: intro, A, B, A' and then A or outro
    int root = 60;                         // MIDI note of the key
    std::vector<std::vector<int>> chords;  // four chords, semitones above the root
    std::vector<int> scale;                // melody notes, semitones above the root
    Lead lead = Lead::Bell;
    bool arpeggio = false;
    float shaker = 0.0f;
    uint64_t seed = 1;
};

class MusicComposer {
public:
    explicit MusicComposer(const TrackPlan& plan);
    Wave Compose();

private:
    struct Note {
        int slot;    // eighth notes from the start of its bar
        int pitch;   // MIDI
        int length;  // in eighths
    };
    using Motif = std::vector<std::vector<Note>>;  // notes of each of four bars

    double BeatSeconds() const;
    long FrameOf(int bar, double beat) const;
    Motif MakeMotif(Random& random, int low, int high) const;
    Motif Vary(const Motif& motif, Random& random) const;
    int NearestChordTone(int pitch, const std::vector<int>& chord) const;
    int StepInScale(int pitch, int steps) const;

    void AddPad(Wave& wave, int bar, float gain);
    void AddBass(Wave& wave, int bar, float gain);
    void AddMotif(Wave& wave, int firstBar, const Motif& motif, float gain);
    void AddArpeggio(Wave& wave, int bar, float gain);
    void AddShaker(Wave& wave, int bar);
    std::vector<float> LeadNote(int pitch, double seconds);

    TrackPlan plan_;
    Random random_;
    int bars_;
};

}  // namespace soundtool
