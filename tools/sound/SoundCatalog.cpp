#include "tools/sound/SoundCatalog.h"

#include <sstream>

#include "tools/sound/EffectDesigns.h"
#include "tools/sound/MusicComposer.h"

namespace soundtool {

namespace {

const char kEffects[] = "data/share/main/sound";
const char kMusic[] = "data/share/main/music";

Wave Compose(const TrackPlan& plan) {
    return MusicComposer(plan).Compose();
}

TrackPlan Morning() {
    TrackPlan p;
    p.bpm = 72;
    p.sections = 5;
    p.root = 60;                                                                   // C major
    p.chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 16}};  // C Am F G6
    p.scale = {0, 2, 4, 7, 9};
    p.lead = TrackPlan::Lead::Bell;
    p.seed = 101;
    return p;
}

TrackPlan Garden() {
    TrackPlan p;
    p.bpm = 63;
    p.sections = 5;
    p.root = 62;                                                                   // D dorian
    p.chords = {{0, 3, 7, 10}, {5, 9, 12, 15}, {8, 12, 15, 19}, {7, 10, 14, 17}};  // Dm G Bb Am
    p.scale = {0, 3, 5, 7, 10};
    p.lead = TrackPlan::Lead::Pluck;
    p.arpeggio = true;
    p.shaker = 0.035f;
    p.seed = 202;
    return p;
}

TrackPlan Evening() {
    TrackPlan p;
    p.bpm = 60;
    p.sections = 4;
    p.root = 57;                                                                   // A minor
    p.chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {7, 10, 14, 17}};  // Am F C Em
    p.scale = {0, 3, 5, 7, 10};
    p.lead = TrackPlan::Lead::Key;
    p.seed = 303;
    return p;
}

TrackPlan Meadow() {
    TrackPlan p;
    p.bpm = 70;
    p.sections = 6;
    p.root = 55;                                                                   // G major
    p.chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17}};  // G Em C D7
    p.scale = {0, 2, 4, 7, 9};
    p.lead = TrackPlan::Lead::Key;
    p.arpeggio = true;
    p.seed = 404;
    return p;
}

TrackPlan Rain() {
    TrackPlan p;
    p.bpm = 56;
    p.sections = 5;
    p.root = 59;                                                                    // B minor
    p.chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 15}, {10, 15, 17, 22}};  // Bm G D Asus
    p.scale = {0, 3, 5, 7, 10};
    p.lead = TrackPlan::Lead::Bell;
    p.seed = 505;
    return p;
}

TrackPlan Brook() {
    TrackPlan p;
    p.bpm = 75;
    p.sections = 6;
    p.root = 63;                                                                   // E flat major
    p.chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17}};  // Eb Cm Ab Bb7
    p.scale = {0, 2, 4, 7, 9};
    p.lead = TrackPlan::Lead::Pluck;
    p.arpeggio = true;
    p.shaker = 0.03f;
    p.seed = 606;
    return p;
}

TrackPlan Lantern() {
    TrackPlan p;
    p.bpm = 63;
    p.sections = 5;
    p.root = 58;                                                                  // B flat major
    p.chords = {{2, 5, 9, 12}, {7, 11, 14, 17}, {0, 4, 7, 11}, {9, 12, 16, 19}};  // Cm F Bb Gm
    p.scale = {0, 2, 4, 7, 9};
    p.lead = TrackPlan::Lead::Key;
    p.seed = 707;
    return p;
}

TrackPlan Snowfall() {
    TrackPlan p;
    p.bpm = 60;
    p.sections = 5;
    p.root = 57;                                                                   // A major
    p.chords = {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 16}};  // A F#m D E6
    p.scale = {0, 2, 4, 7, 9};
    p.lead = TrackPlan::Lead::Bell;
    p.arpeggio = true;
    p.seed = 808;
    return p;
}

TrackPlan Harbour() {
    TrackPlan p;
    p.bpm = 54;
    p.sections = 4;
    p.root = 61;                                                                    // C# minor
    p.chords = {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {10, 14, 17, 19}};  // C#m A E B6
    p.scale = {0, 3, 5, 7, 10};
    p.lead = TrackPlan::Lead::Pluck;
    p.seed = 909;
    return p;
}

}  // namespace

const std::vector<SoundEntry>& Catalog() {
    static const std::vector<SoundEntry> entries = {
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
        {"music_01", "music", kMusic, "music_01_morning.ogg", [] { return Compose(Morning()); }},
        {"music_02", "music", kMusic, "music_02_garden.ogg", [] { return Compose(Garden()); }},
        {"music_03", "music", kMusic, "music_03_evening.ogg", [] { return Compose(Evening()); }},
        {"music_04", "music", kMusic, "music_04_meadow.ogg", [] { return Compose(Meadow()); }},
        {"music_05", "music", kMusic, "music_05_rain.ogg", [] { return Compose(Rain()); }},
        {"music_06", "music", kMusic, "music_06_brook.ogg", [] { return Compose(Brook()); }},
        {"music_07", "music", kMusic, "music_07_lantern.ogg", [] { return Compose(Lantern()); }},
        {"music_08", "music", kMusic, "music_08_snowfall.ogg", [] { return Compose(Snowfall()); }},
        {"music_09", "music", kMusic, "music_09_harbour.ogg", [] { return Compose(Harbour()); }},
    };
    return entries;
}

const GroupFormat& FormatOf(const std::string& group) {
    static const GroupFormat effects{{true, -18.0, -1.0}, 1.0, 0.45f, 0.03};
    static const GroupFormat music{{false, -22.0, -1.0}, 1.0, 0.2f, 60.0};
    return group == "music" ? music : effects;
}

const std::vector<std::string>& RequiredEffects() {
    static const std::vector<std::string> names = {"fulltileclick", "emptytileclick", "errorclick",
                                                   "hint",          "levelshow",      "levelwin",
                                                   "levelloose"};
    return names;
}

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
