#pragma once

#include <cstdint>
#include <string>

namespace ZAR {

// Decimal conversions in the classic locale.
std::string IntToString(int32_t value);
std::string UnsignedToString(uint32_t value);
std::string ByteToString(uint32_t value);
// "%g": six significant digits, so 0.5 gives "0.5" and 2.0 gives "2".
std::string FloatToString(float value);

// One number read from the start of the text as a stream extraction reads it: leading blanks
// skipped, the number ends at the first character that cannot continue it ("12abc" is 12,
// "3.7" as an integer is 3). On failure the result is 0 and false is returned.
bool TryParseInt(const std::string& text, int32_t& out);
bool TryParseUnsigned(const std::string& text, uint32_t& out);
bool TryParseFloat(const std::string& text, float& out);

int32_t ParseInt(const std::string& text);
// "true" and "false" exactly; otherwise whether the integer reading is not 0.
bool ParseBool(const std::string& text);

}  // namespace ZAR
