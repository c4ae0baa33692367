// Any bytes as a folder file: plain or "zarlzo" packed, read whole or refused.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/resources/ResourceLimits.h"
#include "engine/resources/ZC_PACKED_FILE.h"
#include "tests/support/TestFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!testkit::ScratchFile::Write(data, size)) return 0;
    ZAR::ZC_PACKED_FILE file;
    if (!file.Open(testkit::ScratchFile::Path().string())) return 0;
    if (file.Size() > ZAR::kMaxResourceBytes) std::abort();
    // One guard byte after the stored size: a write past it is a bug.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[file.Size() + 1]);
    buffer[file.Size()] = 0xA5;
    file.Read(buffer.get());
    if (buffer[file.Size()] != 0xA5) std::abort();
    file.Close();
    return 0;
}
