/*
 * Turns a comma-separated description such as "digits,U+41-U+5A" into sorted code points without
 * repeats, and separately decodes UTF-8 text. ParseCharacterSet trims each item and hands it to
 * AddItem, which tries the named sets first and then a hexadecimal code or range. The items
 * collect in a local list that reaches the caller only when the whole description is valid.
 */
#include "tools/fontbake/CharacterSet.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace fontbake {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Typographic punctuation: dashes, quotes, bullet, ellipsis, numero sign.
const std::vector<Range> kPunctuation = {{0x2013, 0x2014}, {0x2018, 0x201A}, {0x201C, 0x201E},
                                         {0x2022, 0x2022}, {0x2026, 0x2026}, {0x2116, 0x2116}};

// Both ends are included. `last` must stay below the largest char32_t value or the loop would not
// end; ParseCode caps it at 0x10FFFF.
void AddRange(std::vector<char32_t>& codes, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) codes.push_back(c);
}

bool AddNamedSet(const std::string& name, std::vector<char32_t>& codes) {
    if (name == "ascii") {
        AddRange(codes, 0x20, 0x7E);
    } else if (name == "digits") {
        AddRange(codes, '0', '9');
    } else if (name == "latin1") {
        // The soft hyphen is a formatting mark, not a visible glyph.
        AddRange(codes, 0xA0, 0xAC);
        AddRange(codes, 0xAE, 0xFF);
    } else if (name == "latin-ext-a") {
        AddRange(codes, 0x100, 0x17F);
    } else if (name == "cyrillic") {
        AddRange(codes, 0x400, 0x45F);
    } else if (name == "punct") {
        for (const Range& r : kPunctuation) AddRange(codes, r.first, r.last);
    } else if (name == "game") {
        // The recursion goes one level deep, as none of the parts is "game" itself.
        for (const char* part : {"ascii", "latin1", "latin-ext-a", "cyrillic", "punct"}) {
            AddNamedSet(part, codes);
        }
    } else {
        return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Digits are hexadecimal with or without the prefix: "41" and "U+41" both give 4 * 16 + 1 = 65.
// The limit of six digits keeps `value` from overflowing.
bool ParseCode(std::string text, char32_t& code) {
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        text = text.substr(2);
    }
    if (text.empty() || text.size() > 6) return false;
    uint32_t value = 0;
    for (char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'F') {
            digit = ch - 'A' + 10;
        } else {
            return false;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Surrogates are halves of UTF-16 pairs, not characters of their own.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    code = static_cast<char32_t>(value);
    return true;
}

bool AddItem(const std::string& item, std::vector<char32_t>& codes) {
    // Names go first because "latin-ext-a" contains dashes and would otherwise be split as a
    // range.
    if (AddNamedSet(item, codes)) return true;
    size_t dash = item.find('-');
    char32_t first;
    char32_t last;
    if (dash == std::string::npos) {
        if (!ParseCode(item, first)) return false;
        codes.push_back(first);
        return true;
    }
    // "30-39" adds the ten digits. A missing end leaves an empty part, which ParseCode refuses.
    if (!ParseCode(item.substr(0, dash), first) || !ParseCode(item.substr(dash + 1), last) ||
        last < first) {
        return false;
    }
    AddRange(codes, first, last);
    return true;
}

}  // namespace

bool ParseCharacterSet(const std::string& spec, std::vector<char32_t>& codes, std::string& error) {
    std::vector<char32_t> found;
    std::stringstream stream(spec);
    std::string item;
    // An empty item between two commas is an error, but getline yields nothing after a trailing
    // comma, so "ascii," is accepted.
    while (std::getline(stream, item, ',')) {
        item = Trim(item);
        if (!AddItem(item, found)) {
            error = "bad character set item \"" + item + "\"";
            return false;
        }
    }
    if (found.empty()) {
        error = "empty character set";
        return false;
    }
    // unique removes only neighbouring repeats, so the sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    codes = std::move(found);
    return true;
}

std::vector<char32_t> GameCharacterSet() {
    std::vector<char32_t> codes;
    std::string error;
    // The fixed description is valid, so the result and `error` need no look.
    ParseCharacterSet("game", codes, error);
    return codes;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of continuation bytes; 4 marks a byte that cannot start
        // a character.
        size_t extra = lead < 0x80         ? 0
                       : (lead >> 5) == 6  ? 1
                       : (lead >> 4) == 14 ? 2
                       : (lead >> 3) == 30 ? 3
                                           : 4;
        // The mask strips the length bits. For C3 A9 it leaves 3, and 3 * 64 + 0x29 gives 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = extra < 4 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok || code > 0x10FFFF) {
            out.push_back(0xFFFD);
            // Moves on by one byte only, so a valid character right after the bad one is kept: C3
            // followed by "A" gives U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

}  // namespace fontbake
