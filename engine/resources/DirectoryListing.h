#pragma once

#include <string>
#include <vector>

namespace ZAR {

enum ListMode { kListFiles = 0, kListFolders = 1 };

// Creates every missing folder along the path ("\" or "/" separators); true when it exists after.
bool MakeDirectories(const std::string& path);

// Whether the text is one folder or file name: not empty, not "." or "..", without "/" or "\\".
bool IsPathComponent(const std::string& name);

// Appends the names in folder that match "*." + extension ("*" matches every name), files only
// (mode 0) or folders only (mode 1), never "." or "..", in listing order.
void ListDirectory(const std::string& folder, int mode, const std::string& extension,
                   std::vector<std::string>& list);

// The files of a folder, in listing order.
std::vector<std::string> ListFiles(const std::string& folder);

// Listing order: ASCII letters compared without case, ties broken by the bytes.
bool ListingLess(const std::string& a, const std::string& b);

// True when name matches a pattern of literal bytes, "*" (any run) and "?" (one byte).
bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace ZAR
