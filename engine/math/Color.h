#pragma once

#include <cstdint>
#include <string>

namespace ZAR {

// One ARGB word: alpha in the top byte, blue in the lowest.
struct ZS_COLOR {
    uint32_t argb = 0;

    // "a r g b" as integers, each keeping its low 8 bits; fewer than four pieces change nothing.
    void Parse(const std::string& text);
    uint32_t ToDword() const { return argb; }
};

struct ZS_COLORf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Each component clamped to 0..1 and rounded to 0..255.
    uint32_t ToArgb() const;
};

constexpr uint32_t MakeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a & 0xff) << 24 | (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff);
}

// One hexadecimal number, "0x" allowed; 0 for text that is not hexadecimal.
uint32_t ParseHexColor(const std::string& text);

}  // namespace ZAR
