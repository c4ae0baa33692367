// Any bytes as a zip archive: sniffed, listed, and every entry read with and without the
// archive password, through the position hints and by name.
#include <cstdint>
#include <vector>

#include "engine/resources/ZipArchive.h"
#include "tests/support/TestFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!testkit::ScratchFile::Write(data, size)) return 0;
    const std::string path = testkit::ScratchFile::Path().string();
    ZAR::SniffFileKind(path);
    std::vector<ZAR::ArchiveEntry> entries;
    ZAR::ListArchiveEntries(path, entries);
    size_t tried = 0;
    for (const ZAR::ArchiveEntry& entry : entries) {
        if (++tried > 8) break;
        for (const char* password : {"", "PlenquistByDovrant"}) {
            ZAR::ResourceBytes bytes;
            ZAR::ReadArchiveEntry(path, entry.name, password, &entry.position, bytes);
            ZAR::ReadArchiveEntry(path, entry.name, password, nullptr, bytes);
        }
    }
    return 0;
}
