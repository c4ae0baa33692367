#pragma once

#include <string>

namespace ZAR {

struct ZS_RESOURCE;

// The process paths, all with "/" separators.
struct ZS_PATHS {
    std::string root;       // the folder current at start-up, followed by "/"
    std::string resources;  // root + "Resources/"
    std::string current;    // the Resources folder, the working folder after construction
    std::string spare;      // nothing sets it

    // Reads the resource's bytes from its container (Resources + container name): a zip
    // archive or a folder whose files may be packed. 1 read; -1 missing container, archive
    // or entry; -108 folder file that cannot be opened; -109 not read whole.
    int LoadResource(ZS_RESOURCE* resource) const;
};

// The paths record, built on the first call: Resources is created when missing (slot 1 is
// raised then) and made the current folder.
ZS_PATHS& GetPaths();

// The process's current folder with "\" turned into "/".
std::string GetWorkingDirectory();

// Whether a relative path ("\\" or "/" separators) names something inside the folder it is
// relative to: not empty, not absolute, and no ".." that climbs out of it once the path is
// normalised. Only the text is looked at; nothing is read from disk.
bool IsPathInsideFolder(const std::string& relative);

// Test seam: forgets the record so the next GetPaths builds it again from the current folder.
void ResetPathsForTesting();

}  // namespace ZAR
