/*
 * Walks the groups and entries of sound.xml and tests the file behind each entry: its bytes are
 * read, decoded and measured, then compared with the format of its group. A failed test is written
 * to the report and clears one shared flag while the walk goes on, so a single run can list many
 * failures. Effect names, the music count and the byte total build up during the walk and are
 * judged only after it. The flag's final state is the result.
 */
#include "tools/sound/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "tools/sound/FileBytes.h"
#include "tools/sound/LevelMeter.h"
#include "tools/sound/SoundCatalog.h"
#include "tools/sound/VorbisCodec.h"

namespace soundtool {

namespace {

// On a linear scale -0.1 dBFS is about 0.989. The limit applies to decoded audio, since lossy
// coding can raise peaks above those of the samples that went in.
constexpr double kDecodedPeakLimitDb = -0.1;
constexpr double kMaxTotalBytes = 8.0 * 1024 * 1024;
// Largest step allowed where a looped track's end meets its start.
constexpr float kMaxSeamStep = 0.05f;

// Only the first character counts: "true", "Yes" and "1" are true, while "false", "0" and an empty
// value are not. An absent attribute reads as empty in pugixml, so it is false too.
bool DescriptionTrue(const char* text) {
    return text && (*text == '1' || *text == 't' || *text == 'T' || *text == 'y' || *text == 'Y');
}

// The jump from the last frame back to the first, on the channel where it is largest.
float SeamStep(const Wave& wave) {
    // Needs at least one frame, because Frames() - 1 is unsigned and would wrap around at zero;
    // CheckEntry turns empty waves away first.
    float step = 0.0f;
    for (int c = 0; c < wave.Channels(); ++c) {
        step = std::max(step, std::fabs(wave.At(0, c) - wave.At(wave.Frames() - 1, c)));
    }
    return step;
}

// Results add up in the members and are not reset, so an instance serves for one Run().
class Checker {
public:
    Checker(const std::filesystem::path& resources, std::ostream& report)
        : resources_(resources), report_(report) {}

    bool Run() {
        const std::filesystem::path xml = resources_ / "data/share/main/other/sound.xml";
        pugi::xml_document doc;
        // Without a readable document and its root there is nothing to walk, so these two failures
        // end the run at once.
        if (!doc.load_file(xml.c_str())) return Fail("cannot read " + xml.string());
        const pugi::xml_node root = doc.child("sound");
        if (!root) return Fail("sound.xml has no element \"sound\"");
        for (pugi::xml_node group : root.children()) {
            if (group.type() != pugi::node_element) continue;
            const std::string name = group.attribute("name").value();
            if (name != "music" && name != "sounds") Fail("unknown group \"" + name + "\"");
            for (pugi::xml_node entry : group.children()) {
                if (entry.type() == pugi::node_element) CheckEntry(name, entry);
            }
        }
        for (const std::string& name : RequiredEffects()) {
            if (!effects_.count(name)) Fail("the game plays \"" + name + "\", which is missing");
        }
        if (music_ == 0) Fail("the group \"music\" has no track");
        char line[120];
        std::snprintf(line, sizeof line, "total %.2f MiB in %d files\n", totalBytes_ / 1048576.0,
                      files_);
        report_ << line;
        if (totalBytes_ > kMaxTotalBytes) Fail("the sounds exceed 8 MiB");
        return ok_;
    }

private:
    // The constant false lets Run() report and leave in one statement; elsewhere the return value
    // is ignored and checking continues.
    bool Fail(const std::string& what) {
        report_ << "FAIL: " << what << "\n";
        ok_ = false;
        return false;
    }

    void CheckEntry(const std::string& group, const pugi::xml_node& entry) {
        const std::string name = entry.attribute("name").value();
        const bool music = group == "music";
        const bool whole = DescriptionTrue(entry.attribute("streamed").value());
        // Inverted flag: "streamed" true means decoded whole, which effects need; music streams.
        if (whole == music) {
            Fail(name + ": \"streamed\" must be " +
                 (music ? "false (streamed)" : "true (decoded whole)"));
        }
        if (music) {
            ++music_;
        } else {
            // Recorded before the file is opened, so an effect whose file is missing is not also
            // reported as an absent name. A repeated name is kept once.
            effects_.insert(name);
        }
        const std::filesystem::path path =
            ResourcePath(resources_, entry.attribute("path").value());
        const auto bytes = ReadBytes(path);
        if (!bytes) {
            Fail(name + ": missing file " + path.string());
            return;
        }
        // Adds the encoded size before decoding, so a file that fails to decode still counts
        // towards the total.
        totalBytes_ += bytes->size();
        ++files_;
        const auto wave = DecodeVorbis(*bytes);
        if (!wave || wave->Frames() == 0) {
            Fail(name + ": not an Ogg Vorbis sound");
            return;
        }
        const GroupFormat& format = FormatOf(group);
        const Levels levels = Measure(*wave);
        const double loudness = format.level.byWindow ? levels.windowRmsDb : levels.rmsDb;
        char line[200];
        std::snprintf(
            line, sizeof line,
            "%-6s %-16s %6.2f s %d ch  peak %6.1f dBFS  rms %6.1f  loudest 100 ms %6.1f\n",
            group.c_str(), name.c_str(), wave->Seconds(), wave->Channels(), levels.peakDb,
            levels.rmsDb, levels.windowRmsDb);
        report_ << line;
        if (levels.peakDb > kDecodedPeakLimitDb) Fail(name + ": clips (peak above -0.1 dBFS)");
        if (std::fabs(loudness - format.level.targetDb) > format.toleranceDb) {
            Fail(name + ": loudness off its target");
        }
        if (wave->Seconds() < format.minSeconds) Fail(name + ": too short");
        if (music) {
            // With a last sample of 0.04 and a first of -0.02 the step is 0.06, which is over the
            // limit of 0.05 and fails.
            const float seam = SeamStep(*wave);
            std::snprintf(line, sizeof line, "       %-16s loop seam step %.4f\n", name.c_str(),
                          seam);
            report_ << line;
            if (seam > kMaxSeamStep) Fail(name + ": its end does not join its start");
        }
    }

    std::filesystem::path resources_;
    std::ostream& report_;
    bool ok_ = true;
    std::set<std::string> effects_;
    int music_ = 0;
    int files_ = 0;
    double totalBytes_ = 0;
};

}  // namespace

bool CheckSounds(const std::filesystem::path& resources, std::ostream& report) {
    return Checker(resources, report).Run();
}

}  // namespace soundtool
