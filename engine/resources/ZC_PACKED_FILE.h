#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ZAR {

// Reads one file of a folder container: plain, or packed as "zarlzo" + 32-bit LE size + LZO1X
// block.
class ZC_PACKED_FILE {
public:
    ZC_PACKED_FILE() = default;
    ~ZC_PACKED_FILE();
    ZC_PACKED_FILE(const ZC_PACKED_FILE&) = delete;
    ZC_PACKED_FILE& operator=(const ZC_PACKED_FILE&) = delete;

    // False when a file is already open, it cannot be opened, or a packed header is bad.
    bool Open(const std::string& path);
    // Fills buffer with Size() bytes; for a packed file the block must unpack to exactly that.
    bool Read(void* buffer);
    bool Close();
    // The file's length in bytes, keeping the read position; -1 without an open file.
    int64_t GetFileLength();

    size_t Size() const { return size_; }
    bool IsPacked() const { return packed_; }

private:
    bool OpenPacked();
    bool ReadPacked(void* buffer);
    // The bytes after the head, straight from the file.
    bool ReadRest(uint8_t* destination, size_t count);

    std::FILE* file_ = nullptr;
    // The first bytes of the file, read at open; a small file is whole here, so its length
    // needs no query.
    uint8_t head_[8192];
    size_t headBytes_ = 0;
    size_t size_ = 0;
    int64_t fileLength_ = 0;
    bool packed_ = false;
    bool decompressorReady_ = false;
};

}  // namespace ZAR
