/*
 * Undoes traditional zip encryption. The password seeds three running keys, which advance with
 * each decrypted byte and carry over between calls, so CheckHeader has to consume the header
 * before Decrypt gets the entry's data.
 */
#include "engine/resources/ZipCrypto.h"

#include <zlib.h>

namespace ZAR {

namespace {

uint32_t Crc32Step(uint32_t crc, uint8_t byte) {
    static const z_crc_t* table = get_crc_table();
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(const std::string& password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
    for (char c : password) UpdateKeys(static_cast<uint8_t>(c));
}

void ZipCrypto::UpdateKeys(uint8_t plain) {
    keys_[0] = Crc32Step(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = Crc32Step(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

uint8_t ZipCrypto::KeyStreamByte() const {
    // Setting bit 1 keeps temp at 2 or more; two factors below 65536 cannot overflow the 32-bit
    // product.
    const uint32_t temp = (keys_[2] & 0xFFFF) | 2;
    return static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
}

void ZipCrypto::Decrypt(uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t plain = bytes[i] ^ KeyStreamByte();
        // The keys advance on the plain byte, not the encrypted one.
        UpdateKeys(plain);
        bytes[i] = plain;
    }
}

bool ZipCrypto::CheckHeader(uint8_t* header, uint8_t checkByte) {
    Decrypt(header, kHeaderBytes);
    return header[kHeaderBytes - 1] == checkByte;
}

}  // namespace ZAR
