#pragma once

#include <string>
#include <vector>

#include "tools/fontbake/FontBaker.h"
#include "tools/fontbake/FontsList.h"

namespace fontbake {

// One font to bake: its name in the fonts list, the TrueType file, the em size and the characters.
struct BakeEntry {
    std::string name;
    std::string ttf;
    int size = 0;
    std::string chars = "game";
    Hinting hinting = Hinting::Light;
    bool kerning = true;  // write the face's kerning pairs
};

// The bake list: which fonts go into one font folder of the Resources tree.
struct BakeList {
    std::string folder;  // the folder's sub-repository name, e.g. "data/share/font"
    std::string ttfDir;  // where relative "ttf" paths are found
    std::vector<BakeEntry> fonts;
};

bool ReadBakeList(const std::string& path, BakeList& list, std::string& error);
bool ParseHinting(const std::string& text, Hinting& hinting);

std::string DescriptorFileName(const std::string& fontName);  // "font_<name>.xml"
std::string PageFileName(const std::string& fontName);        // "font_<name>.png"

// The fonts list entry of a baked font, with qualified resource names.
FontsListEntry ListEntryFor(const BakeList& list, const BakeEntry& entry);

}  // namespace fontbake

#include <ostream>

namespace fontbake {

// Bakes every font of the list into outDir (descriptor and page each), removes the font_*.xml and
// font_*.png files of fonts the list no longer has, and writes outDir/fonts.xml.
// ttfDir, when not empty, replaces the list's own. Prints one line per font to log.
bool BakeAll(const BakeList& list, const std::string& outDir, const std::string& ttfDir,
             std::ostream& log, std::string& error);

}  // namespace fontbake
