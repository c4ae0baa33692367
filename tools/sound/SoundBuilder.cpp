/*
 * Renders, levels, encodes and writes each catalogue entry in turn, then writes the XML that lists
 * them. A sound that fails is reported and skipped, so one run shows every failure, and the XML is
 * attempted regardless. The result is true only if all of them were written.
 */
#include "tools/sound/SoundBuilder.h"

#include <cstdio>
#include <string>

#include "tools/sound/FileBytes.h"
#include "tools/sound/LevelMeter.h"
#include "tools/sound/SoundCatalog.h"
#include "tools/sound/VorbisCodec.h"

namespace soundtool {

namespace {

// A stable stream serial from the name (FNV-1a), so rebuilt files come out the same.
int SerialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the serial from being negative.
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

bool BuildSounds(const std::filesystem::path& resources, std::ostream& report) {
    bool ok = true;
    for (const SoundEntry& entry : Catalog()) {
        const GroupFormat& format = FormatOf(entry.group);
        Wave wave = entry.make();
        // Levelling changes the wave in place, so it has to come before encoding.
        const double gain = Normalize(wave, format.level);
        const std::vector<uint8_t> bytes =
            EncodeVorbis(wave, format.quality, SerialOf(entry.name), entry.name);
        const std::filesystem::path path = resources / entry.folder / entry.file;
        if (bytes.empty() || !WriteBytes(path, bytes)) {
            report << "make_sounds: cannot write " << path << "\n";
            ok = false;
            continue;
        }
        // snprintf cuts an overlong line to fit, so a long name cannot overrun the buffer.
        char line[160];
        std::snprintf(line, sizeof line, "made %-16s %6.2f s  gain %+6.1f dB  %7zu bytes\n",
                      entry.name.c_str(), wave.Seconds(), gain, bytes.size());
        report << line;
    }
    const std::filesystem::path xml = resources / "data/share/main/other/sound.xml";
    if (!WriteText(xml, SoundXmlText())) {
        report << "make_sounds: cannot write " << xml << "\n";
        ok = false;
    }
    return ok;
}

}  // namespace soundtool
