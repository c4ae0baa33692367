#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZAR {

// Pieces of a blank-separated number list, cut at each single blank.
std::vector<std::string> NumberPieces(const std::string& text);
// The pieces of a description's number text (an element's text or an attribute) when it holds
// at least `count`; otherwise none, and one line on stderr names the element and attribute, so
// the reader keeps its value.
std::vector<std::string> DescriptionNumbers(const std::string& text, size_t count,
                                            std::string_view element, std::string_view attribute);
float PieceFloat(const std::string& piece);
int32_t PieceInt(const std::string& piece);

struct ZS_VECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    // "x y"; fewer than two pieces leave the vector unchanged.
    void Parse(const std::string& text);
};

struct ZS_VECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Parse(const std::string& text);
};

struct ZS_VECTOR2i {
    int32_t x = 0;
    int32_t y = 0;

    void Parse(const std::string& text);
};

// "1 2|3 4" gives (1, 2), (3, 4); a piece with fewer than two numbers gives (0, 0).
std::vector<ZS_VECTOR2i> ParsePointList(const std::string& text);

}  // namespace ZAR
