/*
 * Converts between UTF-8 bytes and wide strings one code point at a time. DecodeOne consumes at
 * least one byte per call, so the loop in Utf8ToWide ends on malformed input too. Both directions
 * put U+FFFD in place of surrogates and values above 0x10FFFF. A code point takes one wchar_t, so
 * those above 0xFFFF need a wchar_t wider than 16 bits.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace ZAR {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one sequence at text[i]; advances i past what it used.
char32_t DecodeOne(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t code = 0;
    // The smallest code that needs this many bytes. A longer form of a smaller code is refused: C0
    // 80 decodes to 0, which is below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k) {
        // The byte that breaks the sequence is not consumed, so it starts the next character: C3
        // followed by "A" gives U+FFFD and then "A".
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i])))
            return kReplacement;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void EncodeOne(char32_t code, std::string& out) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    // A character uses at least one byte, so the byte count is enough room and the string does not
    // grow in the loop.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) out += static_cast<wchar_t>(DecodeOne(text, i));
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    // A negative wchar_t becomes a value above 0x10FFFF here, so EncodeOne writes U+FFFD for it.
    for (wchar_t c : text) EncodeOne(static_cast<char32_t>(static_cast<uint32_t>(c)), out);
    return out;
}

}  // namespace ZAR
