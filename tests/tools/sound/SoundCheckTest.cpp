/*
 * Makes tones, encodes them into a temporary resource folder with a matching sound.xml and runs
 * CheckSounds on it. The fixture keeps one Entry per sound: SetUp fills the map with a set that
 * passes, a case may spoil it, and Check writes it to disk and hands back the verdict and the
 * report. Files are made only inside Check, so a change to the entries has to come between SetUp
 * and Check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestFiles.h"
#include "tools/sound/FileBytes.h"
#include "tools/sound/LevelMeter.h"
#include "tools/sound/SoundCatalog.h"
#include "tools/sound/SoundCheck.h"
#include "tools/sound/VorbisCodec.h"

namespace soundtool {
namespace {

namespace fs = std::filesystem;

// A tone of whole cycles (441 Hz at 44.1 kHz), so that as a loop its end meets its start.
Wave Tone(int channels, double seconds, double rmsDb) {
    Wave wave = Wave::OfSeconds(channels, 44100, seconds);
    // The RMS of a sine is its peak divided by the square root of 2, so -18 dB takes a peak of
    // about 0.178.
    const double amplitude = FromDb(rmsDb) * std::sqrt(2.0);
    for (std::size_t f = 0; f < wave.Frames(); ++f) {
        for (int c = 0; c < channels; ++c) {
            wave.At(f, c) = static_cast<float>(amplitude * std::sin(2 * M_PI * 441.0 * f / 44100));
        }
    }
    return wave;
}

struct Entry {
    std::string group;
    const char* streamed;
    // Called when the file is written, so a case that replaces it never pays for the wave it
    // replaced.
    std::function<Wave()> make;
    bool writeFile = true;
};

using Entries = std::map<std::string, Entry>;

// A small Resources folder with a sound.xml and its files, changed per case before writing.
class SoundCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);  // each case of a table starts from an empty folder
        for (const std::string& name : RequiredEffects()) {
            // The values run against the attribute's name: a good effect has "true" and good music
            // has "false". The first two fault cases flip them.
            entries_[name] = {"sounds", "true", [] { return Tone(1, 0.3, -18.0); }};
        }
        entries_["music_01"] = {"music", "false", [] { return GoodMusic(); }};
    }

    static Wave GoodMusic() {
        // The 61 seconds of stereo are computed once and returned by copy, so a case can alter its
        // own.
        static const Wave music = Tone(2, 61.0, -22.0);
        return music;
    }

    bool Check(std::string* report) {
        std::ostringstream xml;
        xml << "<sound>\n";
        for (const char* group : {"music", "sounds"}) {
            xml << "<group name=\"" << group << "\">\n";
            for (const auto& [name, e] : entries_) {
                if (e.group != group) continue;
                const std::string file = name + ".ogg";
                // The path parts folder and file with a blank: "snd hint.ogg" stands for
                // snd/hint.ogg.
                xml << "<s name=\"" << name << "\" path=\"snd " << file << "\" streamed=\""
                    << e.streamed << "\"/>\n";
                // The XML line is already written here, so a false flag gives a sound that is
                // listed but has no file.
                if (e.writeFile) {
                    WriteBytes(root_ / "snd" / file, EncodeVorbis(e.make(), 0.3f, 1, name));
                }
            }
            xml << "</group>\n";
        }
        xml << "</sound>\n";
        WriteText(root_ / "data/share/main/other/sound.xml", xml.str());
        std::ostringstream out;
        const bool ok = CheckSounds(root_, out);
        *report = out.str();
        return ok;
    }

    testkit::TempDir temp_{"sound-check"};
    // temp_ must stay declared above this, since members are initialised in order of declaration
    // and this one reads it.
    const fs::path& root_ = temp_.path();
    Entries entries_;
};

TEST_F(SoundCheckTest, AcceptsAWellMadeSet) {
    std::string report;
    EXPECT_TRUE(Check(&report)) << report;
}

TEST_F(SoundCheckTest, RejectsEachFault) {
    struct Case {
        const char* what;
        std::function<void(Entries&)> spoil;
        // Needs to occur somewhere in the report, so a case may raise other messages as well.
        const char* expected;
    };
    // An RMS of 0 dB takes a peak of about 1.41, past full scale, hence the clipping case. The
    // quiet case lies 3 dB under the good effects.
    const Case cases[] = {
        {"effect streamed", [](Entries& e) { e["hint"].streamed = "false"; }, "hint: \"streamed\""},
        {"music decoded whole", [](Entries& e) { e["music_01"].streamed = "1"; },
         "music_01: \"streamed\""},
        {"missing file", [](Entries& e) { e["levelwin"].writeFile = false; },
         "levelwin: missing file"},
        {"clipping", [](Entries& e) { e["errorclick"].make = [] { return Tone(1, 0.3, 0.0); }; },
         "errorclick: clips"},
        {"too quiet", [](Entries& e) { e["levelshow"].make = [] { return Tone(1, 0.3, -21.0); }; },
         "levelshow: loudness"},
        {"missing effect", [](Entries& e) { e.erase(e.find("fulltileclick")); },
         "\"fulltileclick\", which is missing"},
        {"short music",
         [](Entries& e) { e["music_01"].make = [] { return Tone(2, 20.0, -22.0); }; },
         "music_01: too short"},
        {"broken loop",
         [](Entries& e) {
             e["music_01"].make = [] {
                 Wave w = GoodMusic();
                 for (std::size_t f = w.Frames() - 2000; f < w.Frames(); ++f) {
                     w.At(f, 0) = w.At(f, 1) = 0.3f;  // ends on a held level, starts at 0
                 }
                 return w;
             };
         },
         "music_01: its end does not join its start"},
    };
    for (const Case& c : cases) {
        // Puts back entries that the last case changed or erased. The map is not cleared, so a
        // case that added a new name would pass it on to the next.
        SetUp();
        c.spoil(entries_);
        std::string report;
        EXPECT_FALSE(Check(&report)) << c.what << "\n" << report;
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << "\n" << report;
    }
}

}  // namespace
}  // namespace soundtool
