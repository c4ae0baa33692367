#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/levels/Picture.h"

namespace levels {

// One pack's puzzle source: the folder it becomes, its settings and its pictures in order.
//
// Text form, line by line:
//   ; a comment
//   @key value        a pack setting (before the first picture)
//   Name of picture   any other line starts a new picture
//   ##..#             a row of the current picture: "#" filled, "." empty
// Blank lines are ignored.
struct PackSource {
    std::string folder;
    std::map<std::string, std::string> settings;
    std::vector<Picture> pictures;
};

// False with a message naming the line when the text is malformed.
bool ParsePackSource(const std::string& text, PackSource& pack, std::string& error);
bool ReadPackSource(const std::filesystem::path& file, PackSource& pack, std::string& error);

// Every "*.txt" of the folder, in name order.
bool ReadPackSources(const std::filesystem::path& folder, std::vector<PackSource>& packs,
                     std::string& error);

}  // namespace levels
