#pragma once

#include <string>
#include <vector>

namespace fontbake {

// One entry of the game's fonts list: a font name with the resource names of its page texture
// and its descriptor ("<folder> <file>", the folder being a mounted sub-repository).
struct FontsListEntry {
    std::string name;
    std::string texture;
    std::string xml;
};

bool WriteFontsList(const std::string& path, const std::vector<FontsListEntry>& entries,
                    std::string& error);
// Reads the children of the root element "fonts"; an entry lacking an attribute is kept with
// that attribute empty, so a check can report it.
bool ReadFontsList(const std::string& path, std::vector<FontsListEntry>& entries,
                   std::string& error);

// "data/share/font font_title.png" -> "font_title.png"; a plain name stays as it is.
std::string EntryFileName(const std::string& resourceName);
// "data/share/font font_title.png" -> "data/share/font"; a plain name gives "".
std::string EntryFolder(const std::string& resourceName);

}  // namespace fontbake
