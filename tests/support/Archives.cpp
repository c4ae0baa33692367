/*
 * Builds archive fixtures, including ones that minizip would not produce by itself. WriteZip lets
 * minizip deflate an ordinary entry, while an encrypted or shortened one is prepared here and
 * passed through minizip's raw mode. Encrypted data goes through Body first and then ZipEncryptor,
 * so compression comes before encryption. The LZO packers put a short header before one compressed
 * block.
 */
#include "tests/support/Archives.h"

#include <lzo/lzo1x.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace testkit {

namespace fs = std::filesystem;

namespace {

// Traditional zip encryption, written out here so the fixture does not lean on the reader.
class ZipEncryptor {
public:
    explicit ZipEncryptor(const std::string& password) {
        for (char c : password) Update(static_cast<uint8_t>(c));
    }
    uint8_t Encrypt(uint8_t plain) {
        const uint32_t temp = (keys_[2] & 0xFFFF) | 2;
        // The key byte comes from the keys as they stand before this byte. Update then takes the
        // plain byte, not the cipher, so a reader has to decrypt first and update after.
        const uint8_t cipher = plain ^ static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
        Update(plain);
        return cipher;
    }

private:
    static uint32_t Crc(uint32_t crc, uint8_t byte) {
        return get_crc_table()[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    void Update(uint8_t plain) {
        keys_[0] = Crc(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = Crc(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

Bytes RawDeflate(const Bytes& plain) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is the worst case, so the single deflate call with Z_FINISH has room to end the
    // stream.
    Bytes out(deflateBound(&stream, plain.size()));
    stream.next_in = const_cast<uint8_t*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The entry's data as it is stored: deflated (perhaps cut short) or as it stands.
Bytes Body(const ZipEntry& entry) {
    if (!entry.deflate) return entry.bytes;
    Bytes body = RawDeflate(entry.bytes);
    // A 10-byte stream with cutDeflate 4 keeps 6 bytes; a cut of 10 or more leaves none instead of
    // wrapping below zero.
    body.resize(body.size() > entry.cutDeflate ? body.size() - entry.cutDeflate : 0);
    return body;
}

// Debian's minizip writes the encrypted flag but not the encryption, so an encrypted entry is
// made here and written raw.
Bytes EncryptedData(const ZipEntry& entry, uLong crc) {
    const Bytes body = Body(entry);
    ZipEncryptor encryptor(entry.password);
    Bytes out;
    // Eleven filler bytes and the check byte form the 12-byte header before the data. The filler
    // is fixed, so equal entries encrypt equally; the cast wraps it, as 7 * 37 = 259 becomes 3.
    for (int i = 0; i < 11; ++i) out.push_back(encryptor.Encrypt(static_cast<uint8_t>(i * 37)));
    // Only the low byte survives the cast below: the default dosDate 0x5A3C7B21 shifts to
    // 0x5A3C7B, and the check byte is 0x7B.
    const uint32_t check = entry.dataDescriptor ? entry.dosDate >> 8 : crc >> 24;
    out.push_back(encryptor.Encrypt(static_cast<uint8_t>(check)));
    for (uint8_t b : body) out.push_back(encryptor.Encrypt(b));
    return out;
}

}  // namespace

void WriteZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create " + path.string());
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.dosDate = entry.dosDate;
        const uLong crc = crc32(0, entry.bytes.data(), static_cast<uInt>(entry.bytes.size()));
        const int method = entry.deflate ? Z_DEFLATED : 0;
        const bool encrypted = !entry.password.empty();
        // Encrypted or damaged data is made here and written raw.
        const bool raw = encrypted || entry.cutDeflate > 0;
        const Bytes data = encrypted ? EncryptedData(entry, crc) : raw ? Body(entry) : entry.bytes;
        const int flags = (encrypted ? 1 : 0) | (entry.dataDescriptor ? 8 : 0);
        const int opened =
            zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS,
                                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, 0);
        const int written =
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        // minizip has not seen the plain bytes of a raw entry, so their size and CRC must be
        // handed over here.
        const int closed =
            raw ? zipCloseFileInZipRaw64(zip, entry.bytes.size(), crc) : zipCloseFileInZip(zip);
        if (opened != ZIP_OK || written != ZIP_OK || closed != ZIP_OK) {
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot write " + entry.name);
        }
    }
    zipClose(zip, nullptr);
}

Bytes PackLzoWithStoredSize(const Bytes& plain, uint32_t storedSize) {
    if (lzo_init() != LZO_E_OK) throw std::runtime_error("lzo_init");
    // LZO can enlarge data that does not compress, and the call takes no output limit, so the
    // block starts at the worst case: 1600 plain bytes get 1600 + 100 + 67 = 1767.
    Bytes block(plain.size() + plain.size() / 16 + 64 + 3);
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint packed = 0;
    lzo1x_1_compress(plain.data(), plain.size(), block.data(), &packed, work.data());
    block.resize(packed);
    Bytes file = ToBytes("zarlzo");
    // Lowest byte first: 0x0102 is written as 02 01 00 00. The value is not compared with
    // plain.size(), so the header can state another size.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(storedSize >> (8 * i)));
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

Bytes PackLzo(const Bytes& plain) {
    return PackLzoWithStoredSize(plain, static_cast<uint32_t>(plain.size()));
}

}  // namespace testkit
