/*
 * Turns space-separated text into vectors. Each Parse splits the text and converts the leading
 * pieces, ignoring extra ones.
 */
#include "engine/runtime/Vector.h"

#include <cstdlib>

#include "engine/runtime/TextUtils.h"

namespace ZAR {

std::vector<std::string> NumberPieces(const std::string& text) {
    return SplitString(text, ' ', true);
}

// atof and atoi read in the classic locale: the engine never changes the C locale.
float PieceFloat(const std::string& piece) {
    return static_cast<float>(std::atof(piece.c_str()));
}

int32_t PieceInt(const std::string& piece) {
    // Text that does not start with a number gives 0, and "12px" gives 12.
    return std::atoi(piece.c_str());
}

void ZS_VECTOR2::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 2) return;
    x = PieceFloat(pieces[0]);
    y = PieceFloat(pieces[1]);
}

void ZS_VECTOR3::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    // Checked before the first assignment, so a short text such as "3 4" leaves all three
    // components as they were instead of half updated.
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

}  // namespace ZAR
