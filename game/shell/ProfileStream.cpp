/*
 * Numbers pass through WriteLittle, which appends to bytes_, and ReadLittle, which advances
 * position_. The bytes carry no type marks, so fields must be read in the order and widths they
 * were written. Failed reads leave the caller's value as it was.
 */
#include "game/shell/ProfileStream.h"

#include <bit>
#include <type_traits>

void ProfileStream::WriteLittle(uint64_t value, int bytes) {
    // Lowest byte first, whatever the machine's order: 0x0102 in 4 bytes is stored as 02 01 00 00.
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool ProfileStream::ReadLittle(uint64_t& value, int bytes) {
    // Remaining() is 0 once the flag is cleared, so this one test also stops later reads.
    if (Remaining() < static_cast<size_t>(bytes)) {
        good_ = false;
        return false;
    }
    // The uint8_t cast below keeps a byte of 0x80 or more from sign-extending over the higher
    // bytes.
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint64_t(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
    position_ += bytes;
    return true;
}

void ProfileStream::WriteU8(uint8_t value) { WriteLittle(value, 1); }
void ProfileStream::WriteI32(int32_t value) { WriteLittle(static_cast<uint32_t>(value), 4); }
void ProfileStream::WriteU32(uint32_t value) { WriteLittle(value, 4); }
void ProfileStream::WriteI64(int64_t value) { WriteLittle(static_cast<uint64_t>(value), 8); }
void ProfileStream::WriteF32(float value) { WriteLittle(std::bit_cast<uint32_t>(value), 4); }
void ProfileStream::WriteF64(double value) { WriteLittle(std::bit_cast<uint64_t>(value), 8); }

void ProfileStream::WriteText(const std::string& text) {
    WriteU32(static_cast<uint32_t>(text.size()));
    bytes_ += text;
}

// Floats are rebuilt from their bit pattern; integers are narrowed, which restores the sign: raw
// 0xffffffff read as int32_t is -1.
template <typename T>
bool ProfileStream::ReadAs(T& value) {
    uint64_t raw = 0;
    if (!ReadLittle(raw, sizeof(T))) return false;
    if constexpr (std::is_same_v<T, float>)
        value = std::bit_cast<float>(static_cast<uint32_t>(raw));
    else if constexpr (std::is_same_v<T, double>)
        value = std::bit_cast<double>(raw);
    else
        value = static_cast<T>(raw);
    return true;
}

bool ProfileStream::ReadU8(uint8_t& value) { return ReadAs(value); }
bool ProfileStream::ReadI32(int32_t& value) { return ReadAs(value); }
bool ProfileStream::ReadU32(uint32_t& value) { return ReadAs(value); }
bool ProfileStream::ReadI64(int64_t& value) { return ReadAs(value); }
bool ProfileStream::ReadF32(float& value) { return ReadAs(value); }
bool ProfileStream::ReadF64(double& value) { return ReadAs(value); }

bool ProfileStream::ReadText(std::string& text) {
    uint32_t size = 0;
    if (!ReadU32(size)) return false;
    if (size > Remaining()) {
        good_ = false;
        return false;
    }
    text.assign(bytes_, position_, size);
    position_ += size;
    return true;
}

bool ProfileStream::ReadCount(size_t recordBytes, uint32_t& count) {
    int32_t signedCount = 0;
    if (!ReadI32(signedCount)) return false;
    // The sign is tested first, since a negative count would cast to a huge one. The product is
    // taken in 64 bits: a count of 3 with 8-byte records needs 24 bytes left.
    if (signedCount < 0 || static_cast<uint64_t>(signedCount) * recordBytes > Remaining()) {
        good_ = false;
        return false;
    }
    count = static_cast<uint32_t>(signedCount);
    return true;
}
