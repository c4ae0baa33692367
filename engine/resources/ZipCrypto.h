#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZAR {

// The traditional PKWARE zip decryption ("ZipCrypto"): three keys stirred by CRC-32.
struct ZipCrypto {
    static constexpr size_t kHeaderBytes = 12;

    explicit ZipCrypto(const std::string& password);

    // Decrypts in place.
    void Decrypt(uint8_t* bytes, size_t count);

    // Decrypts the 12-byte header and checks its last byte against the entry's check byte
    // (the CRC's high byte, or the time's high byte for an entry with a data descriptor).
    bool CheckHeader(uint8_t* header, uint8_t checkByte);

private:
    void UpdateKeys(uint8_t plain);
    uint8_t KeyStreamByte() const;

    uint32_t keys_[3];
};

}  // namespace ZAR
