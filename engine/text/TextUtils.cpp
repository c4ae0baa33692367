/*
 * Splits text into pieces, turns short names into integer codes, and converts numbers to and from
 * text. The three split functions hand their work to one template that appends to a vector, so
 * they differ in the delimiter type, in who owns the vector and in whether it is emptied first.
 * FormatTime builds its text as narrow characters and widens it through Utf8ToWide. No function
 * keeps state between calls.
 */
#include "engine/text/TextUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/text/HotSpot.h"
#include "engine/text/Utf8.h"

namespace ZAR {
namespace {

// Works for a char or a string delimiter because std::string::find takes both. delimiterLength
// must be the real length and at least 1: with 0 the start would never move past a match and the
// loop would not end.
template <typename Delimiter>
void SplitInto(const std::string& text, const Delimiter& delimiter, size_t delimiterLength,
               bool dropDelimiter, std::vector<std::string>& out) {
    size_t start = 0;
    // With "a,b," and the commas dropped, start goes 0, 2, 4; 4 is the size, so the loop ends
    // without an empty last piece.
    while (start < text.size()) {
        const size_t found = text.find(delimiter, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        // A kept delimiter goes to the piece before it: "a,b" gives "a," and "b".
        const size_t end = dropDelimiter ? found : found + delimiterLength;
        out.push_back(text.substr(start, end - start));
        start = found + delimiterLength;
    }
}

}  // namespace

std::vector<std::string> SplitString(const std::string& text, char delimiter, bool dropDelimiter) {
    std::vector<std::string> pieces;
    SplitInto(text, delimiter, 1, dropDelimiter, pieces);
    return pieces;
}

void SplitWords(const std::string& text, std::vector<std::string>& out, char delimiter,
                bool dropDelimiter) {
    // Pieces from an earlier call are discarded here, so text must not refer to an element of out:
    // clearing destroys it before it is read.
    out.clear();
    SplitInto(text, delimiter, 1, dropDelimiter, out);
}

std::vector<std::string> SplitStringAt(const std::string& text, const std::string& delimiter,
                                       bool dropDelimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter matches without advancing, so it must not reach SplitInto; the text comes
    // back as a single piece.
    if (delimiter.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    SplitInto(text, delimiter, delimiter.size(), dropDelimiter, pieces);
    return pieces;
}

int HotSpotFromName(const std::string& name) {
    // In code order: kHotSpotUpperLeft first.
    static const std::array<const char*, 9> kNames = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                      "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    // The index in the table is the returned code, so reordering the names changes the codes
    // callers receive.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<int>(i);
    return kHotSpotCentre;
}

int PlatformFromName(const std::string& name) {
    if (name.empty()) return 0;
    switch (name[0]) {
        case 'O':
        case 'o':
            return 1;
        case 'I':
        case 'i':
            return 2;
        case 'A':
        case 'a':
            return 3;
        default:
            return 0;
    }
}

// Fractions are dropped, not rounded: 59.9 gives "00:59". For 3725.9 the total is 3725, hours 1,
// the rest 125, minutes 2 and seconds 5, so the text is "01:02:05".
std::wstring FormatTime(float seconds) {
    // Held within int so a huge or non-finite time cannot overflow the conversion.
    const double held =
        std::isnan(seconds) ? 0.0 : std::clamp(double(seconds), -2147483648.0, 2147483647.0);
    const int total = static_cast<int>(held);
    const int hours = static_cast<int>(held / 3600.0);
    const int rest = total % 3600;
    const int minutes = rest / 60;
    const int secs = rest % 60;
    // Three ints of at most 11 characters, two colons and the terminator need 36 bytes.
    char buffer[48];
    if (hours != 0)
        std::snprintf(buffer, sizeof buffer, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%0*i:%0*i", 2, minutes, 2, secs);
    return Utf8ToWide(buffer);
}

std::wstring IntToWString(int32_t value) {
    return std::to_wstring(value);
}

std::wstring UnsignedToWString(uint32_t value) {
    return std::to_wstring(value);
}

uint32_t HexToUnsigned(const std::string& text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // strtoul leaves end at the start when it found no digits, which tells unreadable text from a
    // real 0.
    if (end == text.c_str()) return 0;
    // A 32-bit strtoul: a number whose size needs more than 32 bits, either sign, gives the
    // largest value instead of its low bits.
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    // strtoul skips these same blanks, so this looks at the character where it looked for a sign.
    const bool negative = first != std::string::npos && text[first] == '-';
    // strtoul returns a negative number already negated in unsigned long; negating again recovers
    // its size. "-1" has size 1, passes the limit and returns 0xFFFFFFFF as its low 32 bits, while
    // "1FFFFFFFF" in a 64-bit long is over the limit.
    const unsigned long size = negative ? 0ul - value : value;
    if (size > 0xFFFFFFFFul) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

void ReplaceBackslashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
}

}  // namespace ZAR
