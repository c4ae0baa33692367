/*
 * Loads one file whole into a caller's buffer, unpacking it when it starts with the packed marker.
 * Open reads the head, works out the length, tells plain from packed and sets Size(); the caller
 * then provides a buffer of that many bytes and calls Read. Read takes the head from memory and
 * the rest from the file position that Open left, so a file longer than the head can be read once
 * per Open.
 */
#include "engine/resources/ZC_PACKED_FILE.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>

#include "engine/resources/ResourceLimits.h"

namespace ZAR {

namespace {

constexpr unsigned char kPackedMagic[6] = {'z', 'a', 'r', 'l', 'z', 'o'};
constexpr int64_t kPackedHeaderBytes = 10;

// The static runs lzo_init once per process, and a failure is remembered too.
bool PrepareDecompressor() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

// The largest size a block of packedBytes may claim to unpack to.
size_t UnpackedBound(int64_t packedBytes) {
    // 100 packed bytes may claim up to 51200; from 524288 packed bytes on, the 256 MiB cap
    // applies.
    if (packedBytes <= 0) return 0;
    const size_t byRatio = static_cast<size_t>(packedBytes) * kMaxPackedRatio;
    return byRatio < kMaxResourceBytes ? byRatio : kMaxResourceBytes;
}

}  // namespace

ZC_PACKED_FILE::~ZC_PACKED_FILE() {
    Close();
}

bool ZC_PACKED_FILE::Open(const std::string& path) {
    if (file_) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    // Unbuffered: every read is a large one into memory of our own.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    headBytes_ = std::fread(head_, 1, sizeof(head_), file_);
    if (std::ferror(file_)) {
        Close();
        return false;
    }
    // A short first read means the whole file is in head_: a 300-byte file has length 300. Only a
    // full head needs a query.
    fileLength_ = headBytes_ < sizeof(head_) ? static_cast<int64_t>(headBytes_) : GetFileLength();
    // Catches a failed length query (-1) as well.
    if (fileLength_ < static_cast<int64_t>(headBytes_)) {
        Close();
        return false;
    }
    packed_ = headBytes_ >= sizeof(kPackedMagic) &&
              std::memcmp(head_, kPackedMagic, sizeof(kPackedMagic)) == 0;
    const bool opened =
        packed_ ? OpenPacked() : static_cast<uint64_t>(fileLength_) <= kMaxResourceBytes;
    if (!opened) {
        Close();
        return false;
    }
    if (!packed_) size_ = static_cast<size_t>(fileLength_);
    return true;
}

bool ZC_PACKED_FILE::OpenPacked() {
    if (headBytes_ < kPackedHeaderBytes) return false;
    const uint8_t* stored = head_ + sizeof(kPackedMagic);
    // Least significant byte first: 0, 16, 0, 0 gives 4096, which needs at least 8 packed bytes to
    // pass the check below.
    const size_t size = size_t{stored[0]} | size_t{stored[1]} << 8 | size_t{stored[2]} << 16 |
                        size_t{stored[3]} << 24;
    if (size > UnpackedBound(fileLength_ - kPackedHeaderBytes)) return false;
    if (!decompressorReady_) decompressorReady_ = PrepareDecompressor();
    if (!decompressorReady_) return false;
    size_ = size;
    return true;
}

bool ZC_PACKED_FILE::ReadRest(uint8_t* destination, size_t count) {
    return count == 0 || std::fread(destination, 1, count, file_) == count;
}

bool ZC_PACKED_FILE::Read(void* buffer) {
    if (!file_ || !buffer) return false;
    if (packed_) return ReadPacked(buffer);
    auto* bytes = static_cast<uint8_t*>(buffer);
    const size_t fromHead = headBytes_ < size_ ? headBytes_ : size_;
    std::memcpy(bytes, head_, fromHead);
    return ReadRest(bytes + fromHead, size_ - fromHead);
}

bool ZC_PACKED_FILE::ReadPacked(void* buffer) {
    const int64_t packedBytes = fileLength_ - kPackedHeaderBytes;
    if (packedBytes <= 0) return false;
    const size_t packedSize = static_cast<size_t>(packedBytes);
    const size_t fromHead = headBytes_ - kPackedHeaderBytes;
    std::unique_ptr<unsigned char[]> packed(new unsigned char[packedSize]);
    std::memcpy(packed.get(), head_ + kPackedHeaderBytes, fromHead);
    if (!ReadRest(packed.get() + fromHead, packedSize - fromHead)) return false;
    // In goes the room in the buffer, out comes the number of bytes written; a block that unpacks
    // to fewer than the header claims fails too.
    lzo_uint unpacked = size_;
    const int result = lzo1x_decompress_safe(
        packed.get(), packedSize, static_cast<unsigned char*>(buffer), &unpacked, nullptr);
    return result == LZO_E_OK && unpacked == size_;
}

bool ZC_PACKED_FILE::Close() {
    bool closed = true;
    if (file_) closed = std::fclose(file_) == 0;
    file_ = nullptr;
    size_ = 0;
    fileLength_ = 0;
    headBytes_ = 0;
    packed_ = false;
    decompressorReady_ = false;
    return closed;
}

// The position is put back because ReadRest goes on from it.
int64_t ZC_PACKED_FILE::GetFileLength() {
    if (!file_) return -1;
    const long position = std::ftell(file_);
    if (position < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file_);
    if (std::fseek(file_, position, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace ZAR
