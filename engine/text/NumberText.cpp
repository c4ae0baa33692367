#include "engine/text/NumberText.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace ZAR {
namespace {

template <typename T>
bool ExtractNumber(const std::string& text, T& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // An out-of-range number fails with the type's limit stored; keep that limit. Text that
    // is not a number fails with 0.
    if (in.fail() && value == T{}) {
        out = T{};
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::string IntToString(int32_t value) {
    return std::to_string(value);
}

std::string UnsignedToString(uint32_t value) {
    return std::to_string(value);
}

std::string ByteToString(uint32_t value) {
    return IntToString(static_cast<int32_t>(value & 0xff));
}

std::string FloatToString(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

bool TryParseInt(const std::string& text, int32_t& out) {
    // Extract wide, then saturate, so an out-of-range number never reads as garbage.
    long long wide = 0;
    if (!ExtractNumber(text, wide)) {
        out = 0;
        return false;
    }
    if (wide > std::numeric_limits<int32_t>::max()) wide = std::numeric_limits<int32_t>::max();
    if (wide < std::numeric_limits<int32_t>::min()) wide = std::numeric_limits<int32_t>::min();
    out = static_cast<int32_t>(wide);
    return true;
}

bool TryParseUnsigned(const std::string& text, uint32_t& out) {
    // A stream reading "-1" as unsigned gives the largest value; keep that rule at 32 bits.
    long long wide = 0;
    if (!ExtractNumber(text, wide)) {
        out = 0;
        return false;
    }
    // Beyond 32 bits either way a stream gives the largest value.
    constexpr long long kMax = std::numeric_limits<uint32_t>::max();
    if (wide > kMax || wide < -kMax) wide = kMax;
    out = static_cast<uint32_t>(wide);
    return true;
}

bool TryParseFloat(const std::string& text, float& out) {
    return ExtractNumber(text, out);
}

int32_t ParseInt(const std::string& text) {
    int32_t value = 0;
    TryParseInt(text, value);
    return value;
}

bool ParseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return ParseInt(text) != 0;
}

}  // namespace ZAR
