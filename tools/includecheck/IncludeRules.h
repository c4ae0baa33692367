#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace includecheck {

// The dependency rule of the engine and the game. Folders are ranked from the bottom up; a
// file may include its own folder and folders ranked below it, never one above. SDL2, OpenGL,
// SDL2_image and POSIX headers belong to engine/platform only, OpenAL and vorbisfile to
// engine/sound only; the game never includes the platform folder.

// The folder's rank in the order, or -1 for a folder outside the order. `folder` is
// "engine/<name>" or "game/<name>".
int FolderRank(const std::string& folder);

// The ranked folder a source path sits in ("engine/render/ZC_WINDOW.h" -> "engine/render"),
// or "" for a path outside engine/ and game/.
std::string FolderOf(const std::string& path);

// Whether a header belongs to a library that only one folder may use; the folder, or "".
std::string OnlyFolderFor(const std::string& header);

// What is wrong with one include of a file (the path as written between quotes or angle
// brackets); "" when it keeps the rule.
std::string CheckInclude(const std::string& file, const std::string& header, bool angled);

struct Violation {
    std::string file;
    int line = 0;
    std::string message;
};

// Every include of one source text that breaks the rule.
std::vector<Violation> CheckSource(const std::string& file, const std::string& text);

// Every .h and .cpp under engine/ and game/ of the tree; each violation is written to `out`
// as "file:line: message". The number of violations.
int CheckTree(const std::filesystem::path& root, std::ostream& out, int* filesChecked = nullptr);

}  // namespace includecheck
