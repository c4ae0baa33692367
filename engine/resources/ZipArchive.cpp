/*
 * Lists zip archives and reads single entries out of them, plain or encrypted, into memory. A read
 * takes the cache lock, gets a kept or new handle, moves it to the entry by the remembered
 * position or by a scan, and then follows the plain or encrypted route. Minizip handles keep a
 * current entry as state, so locating must come right before opening, and the lock has to cover
 * the whole sequence. Results are 1 for success, -1 when the entry cannot be reached or unlocked,
 * and -109 when its data is implausible, incomplete or fails its checksum.
 */
#include "engine/resources/ZipArchive.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/resources/ResourceLimits.h"
#include "engine/resources/ZipCrypto.h"

namespace ZAR {

namespace {

// The first two are bits of the entry's flag field, the last two are values of its compression
// method field.
constexpr unsigned long kEncryptedFlag = 1;
constexpr unsigned long kDataDescriptorFlag = 8;
constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = 8;

// Owns a handle for the length of one listing, separate from the cached ones, so listing does not
// move a handle that a read is using.
class OpenArchive {
public:
    explicit OpenArchive(const std::string& path) : file_(unzOpen64(path.c_str())) {}
    ~OpenArchive() {
        if (file_) unzClose(file_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    unzFile get() const { return file_; }

private:
    unzFile file_;
};

// Archives stay open between reads: opening one scans its tail for the central directory.
// A listing (a mount) and an unmount drop the handle, so an archive rewritten and mounted
// again is read as it now is; a read that fails on a kept handle is tried once more on a
// fresh one. The lock serialises reads.
class ArchiveCache {
public:
    static ArchiveCache& Instance() {
        static ArchiveCache cache;
        return cache;
    }
    ~ArchiveCache() { CloseAll(); }

    // Get, Forget and CloseAll do not lock by themselves; the caller holds this mutex for as long
    // as it uses the handle.
    std::mutex& Lock() { return mutex_; }

    // The archive for the path, opened when not kept; none when it cannot be opened.
    unzFile Get(const std::string& path, bool& kept) {
        for (Entry& entry : open_) {
            if (entry.path == path) {
                entry.lastUse = ++clock_;
                kept = true;
                return entry.file;
            }
        }
        kept = false;
        unzFile file = unzOpen64(path.c_str());
        if (!file) return nullptr;
        // Room is made only after the new archive has opened, so a path that fails to open does
        // not cost a kept handle.
        if (open_.size() >= kMaxOpen) EvictOldest();
        open_.push_back({path, file, ++clock_});
        return file;
    }

    void Forget(const std::string& path) {
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (it->path == path) {
                unzClose(it->file);
                open_.erase(it);
                // Erasing invalidates the iterator, so the loop must end here; a path is kept at
                // most once anyway. An unknown path is ignored.
                return;
            }
        }
    }

    void CloseAll() {
        for (Entry& entry : open_) unzClose(entry.file);
        open_.clear();
    }

private:
    static constexpr size_t kMaxOpen = 4;
    struct Entry {
        std::string path;
        unzFile file;
        uint64_t lastUse;
    };

    // Needs at least one open archive. With last uses 3, 7, 5 and 6, the one with 3 is closed.
    void EvictOldest() {
        auto oldest = open_.begin();
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (it->lastUse < oldest->lastUse) oldest = it;
        }
        unzClose(oldest->file);
        open_.erase(oldest);
    }

    std::mutex mutex_;
    std::vector<Entry> open_;
    uint64_t clock_ = 0;
};

// Reads the current entry's record and its whole name.
bool CurrentEntry(unzFile file, unz_file_info64& info, std::string& name) {
    char shortName[512];
    if (unzGetCurrentFileInfo64(file, &info, shortName, sizeof(shortName), nullptr, 0, nullptr,
                                0) != UNZ_OK) {
        return false;
    }
    // The length comes from the record because a name that fills the buffer has no terminator. A
    // name of 600 bytes does not fit, so the record is read a second time into a string of exactly
    // that length.
    if (info.size_filename < sizeof(shortName)) {
        name.assign(shortName, info.size_filename);
        return true;
    }
    name.assign(info.size_filename, '\0');
    return unzGetCurrentFileInfo64(file, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) ==
           UNZ_OK;
}

// The position is only a hint: the name found there must match, so one left from an earlier state
// of the archive falls through to the scan. On success info is filled and the entry is current.
bool LocateByHint(unzFile file, const std::string& entryName, const ArchivePosition* hint,
                  unz_file_info64& info) {
    if (!hint || !hint->known) return false;
    unz64_file_pos position{hint->directoryOffset, hint->entryNumber};
    std::string name;
    return unzGoToFilePos64(file, &position) == UNZ_OK && CurrentEntry(file, info, name) &&
           name == entryName;
}

// Names are compared exactly, case included, and the first of several equal names wins. The
// matching entry stays current, which the later open depends on.
bool LocateByScan(unzFile file, const std::string& entryName, unz_file_info64& info) {
    std::string name;
    for (int step = unzGoToFirstFile(file); step == UNZ_OK; step = unzGoToNextFile(file)) {
        if (!CurrentEntry(file, info, name)) return false;
        if (name == entryName) return true;
    }
    return false;
}

// A size the entry's record cannot honestly claim is refused before anything is allocated.
bool PlausibleSize(const unz_file_info64& info) {
    if (info.uncompressed_size > kMaxResourceBytes) return false;
    // Not an equality, because an encrypted entry's compressed size also counts its encryption
    // header.
    if (info.compression_method == kStored) return info.uncompressed_size <= info.compressed_size;
    // The added 1024 bytes give very small entries some slack beyond the ratio.
    return info.uncompressed_size <= info.compressed_size * kMaxDeflateRatio + 1024;
}

// Closes the archive's current entry; the result tells whether its CRC matched.
class OpenEntry {
public:
    explicit OpenEntry(unzFile file, bool raw) : file_(file) {
        int method = 0;
        int level = 0;
        // In raw mode minizip hands out the stored bytes without inflating them, as the encrypted
        // route needs.
        open_ = unzOpenCurrentFile2(file, &method, &level, raw ? 1 : 0) == UNZ_OK;
    }
    ~OpenEntry() { Close(); }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    bool IsOpen() const { return open_; }
    int Close() {
        // A second call does nothing, so a reader can close early to get the CRC result and leave
        // the destructor to cover the other exits.
        if (!open_) return UNZ_OK;
        open_ = false;
        return unzCloseCurrentFile(file_);
    }

private:
    unzFile file_;
    bool open_ = false;
};

bool ReadWhole(unzFile file, uint8_t* buffer, uint64_t size) {
    uint64_t done = 0;
    while (done < size) {
        const uint64_t rest = size - done;
        // minizip returns the byte count as an int, so a request is capped at 1 GiB, which fits.
        const unsigned chunk = rest > (1u << 30) ? (1u << 30) : static_cast<unsigned>(rest);
        const int got = unzReadCurrentFile(file, buffer + done, chunk);
        // Zero means the entry ended before the promised size and a negative value is an error;
        // both make the read fail. A size of 0 never enters the loop.
        if (got <= 0) return false;
        done += static_cast<uint64_t>(got);
    }
    return true;
}

// The extra zero byte ends text data but is not counted in the reported size, unlike for folder
// files. It also gives an empty entry a non-null buffer.
std::unique_ptr<uint8_t[]> NewBuffer(uint64_t size) {
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size + 1]);
    buffer[size] = 0;
    return buffer;
}

bool CrcMatches(const unz_file_info64& info, const uint8_t* bytes, uint64_t size) {
    return crc32(0, bytes, static_cast<uInt>(size)) == info.crc;
}

bool Inflate(uint8_t* packed, uint64_t packedSize, uint8_t* buffer, uint64_t size) {
    z_stream stream{};
    // Negative window bits select raw deflate data, which is how zip stores it, without a zlib
    // header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = packed;
    stream.avail_in = static_cast<uInt>(packedSize);
    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_FINISH);
    // Both conditions count: the stream must reach its end and fill exactly the recorded size, so
    // shorter or longer data is refused.
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole;
}

// Plain entries go through minizip, which checks the CRC when the entry is closed.
int ReadPlain(unzFile file, const unz_file_info64& info, ResourceBytes& out) {
    OpenEntry entry(file, false);
    if (!entry.IsOpen()) return -1;
    if (!PlausibleSize(info)) return -109;
    const uint64_t size = info.uncompressed_size;
    std::unique_ptr<uint8_t[]> buffer = NewBuffer(size);
    const bool whole = ReadWhole(file, buffer.get(), size);
    // Close comes first in the condition so that it runs even after a failed read. The CRC verdict
    // is meaningful only once all bytes were read, hence both tests.
    if (entry.Close() != UNZ_OK || !whole) return -109;
    out.data = std::move(buffer);
    out.size = static_cast<uint32_t>(size);
    return 1;
}

// Encrypted entries are read raw, decrypted here, inflated and checked against their CRC.
int ReadEncrypted(unzFile file, const unz_file_info64& info, const std::string& password,
                  ResourceBytes& out) {
    if (password.empty()) return -1;
    if (info.compression_method != kStored && info.compression_method != kDeflated) return -1;
    // The check keeps the subtraction below from wrapping around.
    if (info.compressed_size < ZipCrypto::kHeaderBytes) return -1;
    OpenEntry entry(file, true);
    if (!entry.IsOpen()) return -1;
    const uint64_t dataSize = info.compressed_size - ZipCrypto::kHeaderBytes;
    if (!PlausibleSize(info) || dataSize > kMaxResourceBytes) return -109;
    std::unique_ptr<uint8_t[]> raw(new uint8_t[info.compressed_size]);
    if (!ReadWhole(file, raw.get(), info.compressed_size)) return -109;
    ZipCrypto crypto(password);
    // The expected header byte is the top byte of the CRC: 0x12 for 0x12345678. When the flag says
    // the CRC follows the data, the high byte of the DOS time is used instead: 0x6C for
    // 0x5A216C40.
    const uint8_t check =
        (info.flag & kDataDescriptorFlag) ? (info.dosDate >> 8) & 0xFF : (info.crc >> 24) & 0xFF;
    // One byte can match by chance, so a wrong password may get past this point; inflating or the
    // CRC comparison then rejects the result.
    if (!crypto.CheckHeader(raw.get(), check)) return -1;
    uint8_t* data = raw.get() + ZipCrypto::kHeaderBytes;
    crypto.Decrypt(data, dataSize);
    const uint64_t size = info.uncompressed_size;
    std::unique_ptr<uint8_t[]> buffer = NewBuffer(size);
    if (info.compression_method == kStored) {
        // For stored data the size without the header must equal the recorded size exactly, or the
        // copy would not match the buffer.
        if (dataSize != size) return -109;
        if (size > 0) std::memcpy(buffer.get(), data, size);
    } else if (!Inflate(data, dataSize, buffer.get(), size)) {
        return -109;
    }
    if (!CrcMatches(info, buffer.get(), size)) return -109;
    out.data = std::move(buffer);
    out.size = static_cast<uint32_t>(size);
    return 1;
}

int ReadFrom(unzFile archive, const std::string& entryName, const std::string& password,
             const ArchivePosition* hint, ResourceBytes& out) {
    unz_file_info64 info;
    // The scan runs only when the hint fails, and either one leaves both info and the current
    // entry set for the readers.
    if (!LocateByHint(archive, entryName, hint, info) && !LocateByScan(archive, entryName, info)) {
        return -1;
    }
    if (info.flag & kEncryptedFlag) return ReadEncrypted(archive, info, password, out);
    return ReadPlain(archive, info, out);
}

}  // namespace

// Gives -1 when the file cannot be opened and 0 for one that is shorter than three bytes or starts
// differently. An archive without entries begins with another record, so it gives 0 as well.
int SniffFileKind(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    unsigned char head[3] = {0, 0, 0};
    const size_t got = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    if (got == sizeof(head) && head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03) {
        return kZipArchiveKind;
    }
    return 0;
}

void ListArchiveEntries(const std::string& path, std::vector<ArchiveEntry>& list) {
    // The kept handle is dropped first, so later reads see the same archive state as this listing.
    // CloseArchive takes the cache lock itself, so this must not be called with the lock held.
    CloseArchive(path);
    OpenArchive archive(path);
    if (!archive.get()) return;
    unz_file_info64 info;
    for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK;
         step = unzGoToNextFile(archive.get())) {
        ArchiveEntry entry;
        // A record that cannot be read ends the listing; entries already added stay in the list.
        if (!CurrentEntry(archive.get(), info, entry.name)) return;
        unz64_file_pos position;
        // Without a position the entry is still listed, with the hint unknown, and reads find it
        // by name.
        if (unzGetFilePos64(archive.get(), &position) == UNZ_OK) {
            entry.position = {position.pos_in_zip_directory, position.num_of_file, true};
        }
        list.push_back(std::move(entry));
    }
}

void ListArchive(const std::string& path, std::vector<std::string>& list) {
    std::vector<ArchiveEntry> entries;
    ListArchiveEntries(path, entries);
    for (ArchiveEntry& entry : entries) list.push_back(std::move(entry.name));
}

int ReadArchiveEntry(const std::string& path, const std::string& entryName,
                     const std::string& password, const ArchivePosition* hint, ResourceBytes& out) {
    ArchiveCache& cache = ArchiveCache::Instance();
    std::lock_guard<std::mutex> lock(cache.Lock());
    // At most two rounds: a failure on a kept handle forgets it, so the next Get opens the file
    // anew and reports kept as false. Any failure is retried this way, even a missing entry or a
    // wrong password. The output is filled only on success.
    for (;;) {
        bool kept = false;
        unzFile archive = cache.Get(path, kept);
        if (!archive) return -1;
        const int result = ReadFrom(archive, entryName, password, hint, out);
        if (result == 1 || !kept) return result;
        cache.Forget(path);
    }
}

void CloseArchive(const std::string& path) {
    ArchiveCache& cache = ArchiveCache::Instance();
    std::lock_guard<std::mutex> lock(cache.Lock());
    cache.Forget(path);
}

// Closes every kept handle without ending the cache's use: a later read opens its archive again.
void CloseArchives() {
    ArchiveCache& cache = ArchiveCache::Instance();
    std::lock_guard<std::mutex> lock(cache.Lock());
    cache.CloseAll();
}

}  // namespace ZAR
