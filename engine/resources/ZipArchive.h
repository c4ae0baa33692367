#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZAR {

// Where an entry's record sits in its archive's central directory; a hint that spares a scan.
struct ArchivePosition {
    uint64_t directoryOffset = 0;
    uint64_t entryNumber = 0;
    bool known = false;
};

struct ArchiveEntry {
    std::string name;
    ArchivePosition position;
};

// Bytes read from a container; one spare zero byte follows the counted size.
struct ResourceBytes {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
};

inline constexpr int kZipArchiveKind = 0x34B50;

// -1 when the file cannot be opened, kZipArchiveKind when it begins 0x50 0x4B 0x03, else 0.
int SniffFileKind(const std::string& path);

// Appends the names of every entry of the zip archive, in archive order; nothing when it
// cannot be opened.
void ListArchive(const std::string& path, std::vector<std::string>& list);
void ListArchiveEntries(const std::string& path, std::vector<ArchiveEntry>& list);

// Reads one entry whole. The password is used only for an entry flagged encrypted (traditional
// zip encryption), and a CRC mismatch is a failed read. 1 success; -1 archive or entry that
// cannot be opened (also an encrypted entry without the right password); -109 an entry that is
// oversized, short, does not inflate or fails its CRC.
int ReadArchiveEntry(const std::string& path, const std::string& entryName,
                     const std::string& password, const ArchivePosition* hint, ResourceBytes& out);

// Reads keep up to four archives open; a listing of an archive, and these, close them (an
// unmount, the repository's end).
void CloseArchive(const std::string& path);
void CloseArchives();

}  // namespace ZAR
