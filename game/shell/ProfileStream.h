#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The byte stream of a profile's binary form: raw little-endian fields with a good flag. A
// read that would pass the end reads nothing and clears the flag, and so does every read after
// it; a length read from the stream is checked against the bytes that remain before anything
// is taken or allocated.
class ProfileStream {
public:
    ProfileStream() = default;
    explicit ProfileStream(std::string bytes) : bytes_(std::move(bytes)) {}

    bool good() const { return good_; }
    const std::string& bytes() const { return bytes_; }
    size_t Remaining() const { return good_ ? bytes_.size() - position_ : 0; }

    void WriteU8(uint8_t value);
    void WriteI32(int32_t value);
    void WriteU32(uint32_t value);
    void WriteI64(int64_t value);
    void WriteF32(float value);
    void WriteF64(double value);
    // A 32-bit byte count, then the bytes.
    void WriteText(const std::string& text);

    bool ReadU8(uint8_t& value);
    bool ReadI32(int32_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI64(int64_t& value);
    bool ReadF32(float& value);
    bool ReadF64(double& value);
    bool ReadText(std::string& text);
    // A 32-bit element count of records at least recordBytes long each; a negative count or one
    // that the remaining bytes cannot hold clears the flag.
    bool ReadCount(size_t recordBytes, uint32_t& count);

    // Clears the flag, for a reader that finds a field out of its range.
    void Fail() { good_ = false; }

private:
    void WriteLittle(uint64_t value, int bytes);
    bool ReadLittle(uint64_t& value, int bytes);
    template <typename T>
    bool ReadAs(T& value);

    std::string bytes_;
    size_t position_ = 0;
    bool good_ = true;
};
