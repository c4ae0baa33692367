#pragma once

// Writers of the archives the repository reads: zip archives (plain, deflated, encrypted)
// and "zarlzo" packed files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace testkit {

struct ZipEntry {
    std::string name;
    Bytes bytes;
    std::string password;  // empty: stored plain
    bool deflate = true;
};

// Writes a zip archive with minizip's zip API; encrypted entries are encrypted here.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// "zarlzo", the 32-bit little-endian size and one LZO1X-1 block.
Bytes PackLzo(const Bytes& plain);
Bytes PackLzoWithStoredSize(const Bytes& plain, uint32_t storedSize);

}  // namespace testkit
