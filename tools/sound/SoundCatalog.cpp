/*
 * Lists the sounds to build and describes them as XML. Catalog joins the fixed effects with one
 * entry for each track plan; an entry holds a function that renders its wave only when called, so
 * reading the catalogue for the XML composes no music. The lists are function-local statics, built
 * on first use and then shared by reference, and FormatOf picks the settings by group name.
 */
#include "tools/sound/SoundCatalog.h"

#include <sstream>

#include "tools/sound/EffectDesigns.h"
#include "tools/sound/MusicComposer.h"

namespace soundtool {

namespace {

// Folders below the resource root; the builder joins root, folder and file name.
const char kEffects[] = "data/share/main/sound";
const char kMusic[] = "data/share/main/music";

using Lead = TrackPlan::Lead;

// The music, in playlist order: entry name, file, and the plan of its track. Chords are given
// in semitones above the key's root.
struct Track {
    const char* name;
    const char* file;
    TrackPlan plan;
};

// Chord and scale numbers are added to root: in the first track {9, 12, 16, 19} over 60 gives 69,
// 72, 76 and 79, the notes A, C, E and G. Each bpm divides 44100 * 60 evenly, as the composer
// needs; 63 gives 42000 frames a beat. Fields left out, such as arpeggio or shaker, keep the
// TrackPlan defaults, and the named fields must follow its declaration order.
const std::vector<Track>& Tracks() {
    // Two-digit numbers keep the entry names in playlist order when sorted, even past nine.
    static const std::vector<Track> tracks = {
        {"music_01",
         "music_01_morning.ogg",  // C major: C Am F G6
         {.bpm = 72,
          .sections = 5,
          .root = 60,
          .chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 16}},
          .scale = {0, 2, 4, 7, 9},
          .lead = Lead::Bell,
          .seed = 101}},
        {"music_02",
         "music_02_garden.ogg",  // D dorian: Dm G Bb Am
         {.bpm = 63,
          .sections = 5,
          .root = 62,
          .chords = {{0, 3, 7, 10}, {5, 9, 12, 15}, {8, 12, 15, 19}, {7, 10, 14, 17}},
          .scale = {0, 3, 5, 7, 10},
          .lead = Lead::Pluck,
          .arpeggio = true,
          .shaker = 0.035f,
          .seed = 202}},
        {"music_03",
         "music_03_evening.ogg",  // A minor: Am F C Em
         {.bpm = 60,
          .sections = 4,
          .root = 57,
          .chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {7, 10, 14, 17}},
          .scale = {0, 3, 5, 7, 10},
          .lead = Lead::Key,
          .seed = 303}},
        {"music_04",
         "music_04_meadow.ogg",  // G major: G Em C D7
         {.bpm = 70,
          .sections = 6,
          .root = 55,
          .chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17}},
          .scale = {0, 2, 4, 7, 9},
          .lead = Lead::Key,
          .arpeggio = true,
          .seed = 404}},
        {"music_05",
         "music_05_rain.ogg",  // B minor: Bm G D Asus
         {.bpm = 56,
          .sections = 5,
          .root = 59,
          .chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 15}, {10, 15, 17, 22}},
          .scale = {0, 3, 5, 7, 10},
          .lead = Lead::Bell,
          .seed = 505}},
        {"music_06",
         "music_06_brook.ogg",  // E flat major: Eb Cm Ab Bb7
         {.bpm = 75,
          .sections = 6,
          .root = 63,
          .chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17}},
          .scale = {0, 2, 4, 7, 9},
          .lead = Lead::Pluck,
          .arpeggio = true,
          .shaker = 0.03f,
          .seed = 606}},
        {"music_07",
         "music_07_lantern.ogg",  // B flat major: Cm F Bb Gm
         {.bpm = 63,
          .sections = 5,
          .root = 58,
          .chords = {{2, 5, 9, 12}, {7, 11, 14, 17}, {0, 4, 7, 11}, {9, 12, 16, 19}},
          .scale = {0, 2, 4, 7, 9},
          .lead = Lead::Key,
          .seed = 707}},
        {"music_08",
         "music_08_snowfall.ogg",  // A major: A F#m D E6
         {.bpm = 60,
          .sections = 5,
          .root = 57,
          .chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 16}},
          .scale = {0, 2, 4, 7, 9},
          .lead = Lead::Bell,
          .arpeggio = true,
          .seed = 808}},
        {"music_09",
         "music_09_harbour.ogg",  // C sharp minor: C#m A E B6
         {.bpm = 54,
          .sections = 4,
          .root = 61,
          .chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {10, 14, 17, 19}},
          .scale = {0, 3, 5, 7, 10},
          .lead = Lead::Pluck,
          .seed = 909}},
    };
    return tracks;
}

std::vector<SoundEntry> MakeCatalog() {
    std::vector<SoundEntry> entries = {
        {"fulltileclick", "sounds", kEffects, "fulltileclick.ogg", MakeFillClick},
        {"emptytileclick", "sounds", kEffects, "emptytileclick.ogg", MakeCrossClick},
        {"errorclick", "sounds", kEffects, "errorclick.ogg", MakeErrorClick},
        {"hint", "sounds", kEffects, "hint.ogg", MakeHint},
        {"levelshow", "sounds", kEffects, "levelshow.ogg", MakeLevelShow},
        {"levelwin", "sounds", kEffects, "levelwin.ogg", MakeLevelWin},
        {"levelloose", "sounds", kEffects, "levelloose.ogg", MakeLevelLose},
        {"buttonclick", "sounds", kEffects, "buttonclick.ogg", MakeButtonClick},
        {"buttonback", "sounds", kEffects, "buttonback.ogg", MakeButtonBack},
        {"pageturn", "sounds", kEffects, "pageturn.ogg", MakePageTurn},
    };
    for (const Track& track : Tracks()) {
        const TrackPlan& plan = track.plan;
        // The lambda holds a reference to the plan, not a copy. That works because the plan lives
        // in the static vector of Tracks; looping over copies of the tracks would leave it
        // dangling.
        entries.push_back({track.name, "music", kMusic, track.file,
                           [&plan] { return MusicComposer(plan).Compose(); }});
    }
    return entries;
}

}  // namespace

const std::vector<SoundEntry>& Catalog() {
    // Building this finishes Tracks first, so at exit the entries are destroyed before the plans
    // they refer to.
    static const std::vector<SoundEntry> entries = MakeCatalog();
    return entries;
}

// Effects are brought to -18 dB by their loudest 100 ms, so a short click is not judged by the
// quiet around it; music goes to -22 dB by the RMS of the whole track. Both are held to a -1 dB
// peak. A group name other than exactly "music" gets the effects format.
const GroupFormat& FormatOf(const std::string& group) {
    static const GroupFormat effects{{true, -18.0, -1.0}, 1.0, 0.45f, 0.03};
    static const GroupFormat music{{false, -22.0, -1.0}, 1.0, 0.2f, 60.0};
    return group == "music" ? music : effects;
}

// Seven of the ten effects; buttonclick, buttonback and pageturn are left out. The names repeat
// the catalogue's spelling, so a rename has to be made in both places.
const std::vector<std::string>& RequiredEffects() {
    static const std::vector<std::string> names = {"fulltileclick", "emptytileclick", "errorclick",
                                                   "hint",          "levelshow",      "levelwin",
                                                   "levelloose"};
    return names;
}

// Walks the catalogue once for each group, music first, so an entry with a third group name would
// not be listed. Names and paths go in unescaped and must hold no quotes, ampersands or angle
// brackets.
std::string SoundXmlText() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<!-- Written by tools/sound (make art). streamed=\"true\" means the sound is decoded\n"
        << "     whole when loaded (the effects); streamed=\"false\" means it is streamed (the "
           "music).\n"
        << "     The music group plays as a playlist in entry-name order. -->\n"
        << "<sound>\n";
    for (const char* group : {"music", "sounds"}) {
        out << "  <group name=\"" << group << "\">\n";
        // Converted to a string because comparing two char pointers would compare addresses, not
        // text.
        const bool music = std::string(group) == "music";
        for (const SoundEntry& e : Catalog()) {
            if (e.group != group) continue;
            out << "    <" << (music ? "track" : "effect") << " name=\"" << e.name << "\" path=\""
                << e.ResourceName() << "\" streamed=\"" << (music ? "false" : "true")
                << "\" looped=\"false\" cnt_buffers=\"2\"/>\n";
        }
        out << "  </group>\n";
    }
    out << "</sound>\n";
    return out.str();
}

}  // namespace soundtool
