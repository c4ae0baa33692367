#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound/LevelMeter.h"
#include "tools/sound/Wave.h"

namespace soundtool {

// One sound of the game: its entry in sound.xml, where its file lives and how it is made.
struct SoundEntry {
    std::string name;    // entry name; the game plays effects by it, music in name order
    std::string group;   // "sounds" or "music"
    std::string folder;  // resource folder under Resources/
    std::string file;    // file name in that folder
    std::function<Wave()> make;

    std::string ResourceName() const { return folder + " " + file; }
};

// How each group is levelled and encoded.
struct GroupFormat {
    LevelTarget level;
    double toleranceDb;  // allowed distance from the target after encoding
    float quality;       // Vorbis VBR quality
    double minSeconds;   // shortest allowed length
};

const std::vector<SoundEntry>& Catalog();
const GroupFormat& FormatOf(const std::string& group);

// The names the game plays from the group "sounds".
const std::vector<std::string>& RequiredEffects();

// Text of data/share/main/other/sound.xml for the catalog.
std::string SoundXmlText();

}  // namespace soundtool
