/*
 * Cuts number text into pieces and converts them to floats and integers for the vector parsers
 * here and for other readers of such text. The Parse methods count the pieces before they write,
 * so text that is too short leaves the old value whole instead of half changed. Conversion never
 * fails: text with no number at its start gives 0, and values out of range stop at the limit.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/text/DescriptionWarning.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

std::vector<std::string> NumberPieces(const std::string& text) {
    return SplitString(text, ' ', true);
}

std::vector<std::string> DescriptionNumbers(const std::string& text, size_t count,
                                            std::string_view element, std::string_view attribute) {
    std::vector<std::string> pieces = NumberPieces(text);
    if (pieces.size() >= count) return pieces;
    WarnDescription(
        element, attribute,
        "\"" + text + "\" has fewer than " + std::to_string(count) + " numbers; the value is kept");
    // Callers must test for an empty result before they index it.
    return {};
}

// Read as atof and atoi read (the classic locale: the engine never changes the C locale), but
// held at the limits of the form instead of overflowing.
float PieceFloat(const std::string& piece) {
    const double value = std::strtod(piece.c_str(), nullptr);
    // NaN would pass through the clamp unchanged, since its comparisons are all false.
    if (std::isnan(value)) return 0.0f;
    // Clamped while still a double, because a cast of a value beyond the float range is undefined;
    // "1e40" gives FLT_MAX.
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

int32_t PieceInt(const std::string& piece) {
    const long long value = std::strtoll(piece.c_str(), nullptr, 10);
    // "3000000000" gives 2147483647; a plain cast would wrap to a negative number.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void ZS_VECTOR2::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 2) return;
    x = PieceFloat(pieces[0]);
    y = PieceFloat(pieces[1]);
}

void ZS_VECTOR3::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 3) return;
    x = PieceFloat(pieces[0]);
    y = PieceFloat(pieces[1]);
    z = PieceFloat(pieces[2]);
}

void ZS_VECTOR2i::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 2) return;
    x = PieceInt(pieces[0]);
    y = PieceInt(pieces[1]);
}

std::vector<ZS_VECTOR2i> ParsePointList(const std::string& text) {
    std::vector<ZS_VECTOR2i> points;
    for (const std::string& piece : SplitString(text, '|', true)) {
        // A new point for each piece, so one that Parse leaves alone stays (0, 0) and later points
        // keep their index.
        ZS_VECTOR2i point;
        point.Parse(piece);
        points.push_back(point);
    }
    return points;
}

}  // namespace ZAR
