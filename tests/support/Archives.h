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
    // Flag bit 3, as streaming writers (Info-ZIP's zip with a password) set it: an encrypted
    // entry's check byte is then the high byte of its time, not of its CRC.
    bool dataDescriptor = false;
    uint32_t dosDate = 0x5A3C7B21;
    // Bytes cut off the end of the deflate stream; the entry still states its whole size and
    // CRC (a damaged archive).
    size_t cutDeflate = 0;
};

// Writes a zip archive with minizip's zip API; encrypted entries are encrypted here.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// "zarlzo", the 32-bit little-endian size and one LZO1X-1 block.
Bytes PackLzo(const Bytes& plain);
Bytes PackLzoWithStoredSize(const Bytes& plain, uint32_t storedSize);

}  // namespace testkit
