/*
 * Reading goes through one stream-extraction template, which skips leading blanks and ignores
 * whatever follows the number; writing formats the value directly.
 */
#include "game/shell/ProfileNumbers.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace {

template <typename T>
T Extract(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // An out-of-range number fails with the limit stored; other failures store 0.
    return value;
}

}  // namespace

int64_t ParseInt64(const std::string& text) {
    return Extract<long long>(text);
}

double ParseDouble(const std::string& text) {
    return Extract<double>(text);
}

int64_t ParseWholeSeconds(const std::string& text) {
    // NaN is caught before the clamp because fmin would turn it into kLimit. The clamp comes
    // before the cast because converting a double beyond int64_t is undefined; 9.2e18 lies just
    // under 2^63. "-3.7" gives -3.
    const double seconds = std::trunc(ParseDouble(text));
    if (std::isnan(seconds)) return 0;
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::fmax(-kLimit, std::fmin(kLimit, seconds)));
}

std::string DoubleToString(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Int64ToString(int64_t value) {
    return std::to_string(value);
}

const char* TrueFalseText(bool value) {
    return value ? "true" : "false";
}
