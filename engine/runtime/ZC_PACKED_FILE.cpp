/*
 * Reads a file whole, whether plain or LZO-packed behind a small header. Open looks at the first
 * bytes to choose the form and works out the final size, so the caller can allocate a buffer
 * before Read fills it. Read continues from where Open left the file position, so one open serves
 * one full read.
 */
#include "engine/runtime/ZC_PACKED_FILE.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>

#include "engine/runtime/ResourceLimits.h"

namespace ZAR {

namespace {

constexpr unsigned char kPackedMagic[6] = {'z', 'a', 'r', 'l', 'z', 'o'};
// The 6 magic bytes plus the 4-byte unpacked size; the packed block is everything after them.
constexpr int64_t kPackedHeaderBytes = 10;

bool PrepareDecompressor() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

// The largest size a block of packedBytes may claim to unpack to.
size_t UnpackedBound(int64_t packedBytes) {
    // Also keeps a negative length from turning into a huge size_t in the cast below.
    if (packedBytes <= 0) return 0;
    const size_t byRatio = static_cast<size_t>(packedBytes) * kMaxPackedRatio;
    return byRatio < kMaxResourceBytes ? byRatio : kMaxResourceBytes;
}

}  // namespace

ZC_PACKED_FILE::~ZC_PACKED_FILE() {
    Close();
}

bool ZC_PACKED_FILE::Open(const std::string& path) {
    // An object that already has a file open refuses a second one and keeps the first.
    if (file_) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    fileLength_ = GetFileLength();
    if (fileLength_ < 0) {
        Close();
        return false;
    }
    unsigned char magic[sizeof(kPackedMagic)];
    const size_t got = std::fread(magic, 1, sizeof(magic), file_);
    if (got == sizeof(magic) && std::memcmp(magic, kPackedMagic, sizeof(magic)) == 0) {
        packed_ = true;
        if (OpenPacked()) return true;
        Close();
        return false;
    }
    packed_ = false;
    // The magic test consumed up to 6 bytes, so a plain file is rewound or Read would miss its
    // start.
    if (static_cast<uint64_t>(fileLength_) > kMaxResourceBytes ||
        std::fseek(file_, 0, SEEK_SET) != 0) {
        Close();
        return false;
    }
    size_ = static_cast<size_t>(fileLength_);
    return true;
}

bool ZC_PACKED_FILE::OpenPacked() {
    unsigned char stored[4];
    if (std::fread(stored, 1, sizeof(stored), file_) != sizeof(stored)) return false;
    // The size is stored low byte first: 00 10 00 00 gives 4096.
    const size_t size = size_t{stored[0]} | size_t{stored[1]} << 8 | size_t{stored[2]} << 16 |
                        size_t{stored[3]} << 24;
    // The size comes from the file itself, so it is bounded before a caller allocates by it.
    if (size > UnpackedBound(fileLength_ - kPackedHeaderBytes)) return false;
    if (!decompressorReady_) decompressorReady_ = PrepareDecompressor();
    if (!decompressorReady_) return false;
    size_ = size;
    return true;
}

// The buffer needs room for size_ bytes, the unpacked size for a packed file.
bool ZC_PACKED_FILE::Read(void* buffer) {
    if (!file_ || !buffer) return false;
    if (packed_) return ReadPacked(buffer);
    return std::fread(buffer, 1, size_, file_) == size_;
}

bool ZC_PACKED_FILE::ReadPacked(void* buffer) {
    const int64_t packedBytes = fileLength_ - kPackedHeaderBytes;
    if (packedBytes <= 0) return false;
    const size_t packedSize = static_cast<size_t>(packedBytes);
    std::unique_ptr<unsigned char[]> packed(new unsigned char[packedSize]);
    if (std::fread(packed.get(), 1, packedSize, file_) != packedSize) return false;
    // Goes in as the buffer's capacity and comes back as the number of bytes written; a block that
    // unpacks to fewer than the header claimed fails below.
    lzo_uint unpacked = size_;
    const int result = lzo1x_decompress_safe(
        packed.get(), packedSize, static_cast<unsigned char*>(buffer), &unpacked, nullptr);
    return result == LZO_E_OK && unpacked == size_;
}

// Also the cleanup for a failed Open: it resets all state so the object can be opened again, and
// gives true when nothing was open.
bool ZC_PACKED_FILE::Close() {
    bool closed = true;
    if (file_) closed = std::fclose(file_) == 0;
    file_ = nullptr;
    size_ = 0;
    fileLength_ = 0;
    packed_ = false;
    decompressorReady_ = false;
    return closed;
}

int64_t ZC_PACKED_FILE::GetFileLength() {
    if (!file_) return -1;
    // The position is put back afterwards, because Open reads the magic right after this call.
    const long position = std::ftell(file_);
    if (position < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file_);
    if (std::fseek(file_, position, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace ZAR
