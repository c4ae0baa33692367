/*
 * Lists zip archives and reads single entries from them through minizip. Every call opens the
 * archive, does its work and closes it, so nothing is kept between calls. A listing records each
 * entry's directory position, and a later read can pass it back as a hint to jump straight to the
 * entry. A read locates the entry, opens it, checks its claimed size, and only then allocates and
 * inflates.
 */
#include "engine/runtime/ZipArchive.h"

#include <minizip/unzip.h>

#include <cstdio>

#include "engine/runtime/ResourceLimits.h"

namespace ZAR {

namespace {

constexpr unsigned long kEncryptedFlag = 1;
constexpr unsigned long kStored = 0;

// Owns the minizip handle, so each early return closes the archive. Copying is disabled because
// two owners would close it twice.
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

// Reads the current entry's record and its whole name.
bool CurrentEntry(unzFile file, unz_file_info64& info, std::string& name) {
    char shortName[512];
    if (unzGetCurrentFileInfo64(file, &info, shortName, sizeof(shortName), nullptr, 0, nullptr,
                                0) != UNZ_OK) {
        return false;
    }
    // Strictly less, because a name that fills the buffer may be cut off. A 511-byte name is taken
    // from here; one of 512 or more is read again at its full length.
    if (info.size_filename < sizeof(shortName)) {
        name.assign(shortName, info.size_filename);
        return true;
    }
    name.assign(info.size_filename, '\0');
    return unzGetCurrentFileInfo64(file, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) ==
           UNZ_OK;
}

bool LocateByHint(unzFile file, const std::string& entryName, const ZS_ARCHIVE_POSITION* hint,
                  unz_file_info64& info) {
    // No hint, or one not marked known, is an ordinary case that leaves the work to the scan.
    if (!hint || !hint->known) return false;
    unz64_file_pos position{hint->directoryOffset, hint->entryNumber};
    // The name is compared because the archive may have changed since it was listed; a stale hint
    // costs only a scan.
    std::string name;
    return unzGoToFilePos64(file, &position) == UNZ_OK && CurrentEntry(file, info, name) &&
           name == entryName;
}

bool LocateByScan(unzFile file, const std::string& entryName, unz_file_info64& info) {
    std::string name;
    // With duplicate names the first in archive order wins, though a hint can reach a later one.
    for (int step = unzGoToFirstFile(file); step == UNZ_OK; step = unzGoToNextFile(file)) {
        if (!CurrentEntry(file, info, name)) return false;
        if (name == entryName) return true;
    }
    return false;
}

// A size the entry's record cannot honestly claim is refused before anything is allocated.
bool PlausibleSize(const unz_file_info64& info) {
    if (info.uncompressed_size > kMaxResourceBytes) return false;
    // Stored data does not shrink, but encryption adds a 12-byte header to the compressed size, so
    // the sizes need not be equal.
    if (info.compression_method == kStored) return info.uncompressed_size <= info.compressed_size;
    // The extra 1024 leaves room for tiny entries, where a ratio alone says little: even a
    // compressed size of 0 allows a claim of 1024.
    return info.uncompressed_size <= info.compressed_size * kMaxDeflateRatio + 1024;
}

int OpenEntry(unzFile file, const unz_file_info64& info, const std::string& password) {
    if ((info.flag & kEncryptedFlag) == 0) return unzOpenCurrentFile(file);
    // An encrypted entry without a password fails here, before minizip is asked to open it.
    if (password.empty()) return UNZ_PARAMERROR;
    return unzOpenCurrentFilePassword(file, password.c_str());
}

bool ReadWhole(unzFile file, uint8_t* buffer, uint64_t size) {
    uint64_t done = 0;
    while (done < size) {
        const uint64_t rest = size - done;
        // minizip returns the count as an int, so a request is capped at 1 GiB; 2.5 GiB would take
        // at least three reads.
        const unsigned chunk = rest > (1u << 30) ? (1u << 30) : static_cast<unsigned>(rest);
        const int got = unzReadCurrentFile(file, buffer + done, chunk);
        // Zero means the entry ended before its claimed size and a negative value is a read error;
        // both fail the read.
        if (got <= 0) return false;
        done += static_cast<uint64_t>(got);
    }
    return true;
}

}  // namespace

int SniffFileKind(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    unsigned char head[3] = {0, 0, 0};
    const size_t got = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    // A file shorter than three bytes is not an error; it gives 0 like other unrecognised content.
    if (got == sizeof(head) && head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03) {
        return kZipArchiveKind;
    }
    return 0;
}

void ListArchiveEntries(const std::string& path, std::vector<ZS_ARCHIVE_ENTRY>& list) {
    OpenArchive archive(path);
    if (!archive.get()) return;
    unz_file_info64 info;
    for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK;
         step = unzGoToNextFile(archive.get())) {
        ZS_ARCHIVE_ENTRY entry;
        // An unreadable record ends the listing, but the entries already appended stay in the
        // list.
        if (!CurrentEntry(archive.get(), info, entry.name)) return;
        unz64_file_pos position;
        // If the position cannot be had, the entry is still listed with known left false, and
        // reading it falls back to the scan.
        if (unzGetFilePos64(archive.get(), &position) == UNZ_OK) {
            entry.position = {position.pos_in_zip_directory, position.num_of_file, true};
        }
        list.push_back(std::move(entry));
    }
}

void ListArchive(const std::string& path, std::vector<std::string>& list) {
    std::vector<ZS_ARCHIVE_ENTRY> entries;
    ListArchiveEntries(path, entries);
    for (ZS_ARCHIVE_ENTRY& entry : entries) list.push_back(std::move(entry.name));
}

int ReadArchiveEntry(const std::string& path, const std::string& entryName,
                     const std::string& password, const ZS_ARCHIVE_POSITION* hint,
                     ZS_RESOURCE_BYTES& out) {
    OpenArchive archive(path);
    if (!archive.get()) return -1;
    unz_file_info64 info;
    if (!LocateByHint(archive.get(), entryName, hint, info) &&
        !LocateByScan(archive.get(), entryName, info)) {
        return -1;
    }
    if (OpenEntry(archive.get(), info, password) != UNZ_OK) return -1;
    // The entry is already open here, so it has to be closed before returning.
    if (!PlausibleSize(info)) {
        unzCloseCurrentFile(archive.get());
        return -109;
    }
    const uint64_t size = info.uncompressed_size;
    // One byte more than the entry, so text can be read as zero-terminated; an empty entry still
    // gets a valid one-byte buffer.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size + 1]);
    buffer[size] = 0;
    const bool whole = ReadWhole(archive.get(), buffer.get(), size);
    // Closed even after a failed read. minizip reports a CRC mismatch from this call, and only
    // once all the data has been read, so its result matters as much as whole.
    const int closed = unzCloseCurrentFile(archive.get());
    if (!whole || closed != UNZ_OK) return -109;
    // out is written only on success; a failed read leaves it as the caller passed it.
    out.data = std::move(buffer);
    out.size = static_cast<uint32_t>(size);
    return 1;
}

}  // namespace ZAR
