/*
 * Reads the first four blank-separated numbers into a rectangle; shorter text leaves all four
 * fields as they were.
 */
#include "engine/math/Rect.h"

#include "engine/math/Vector.h"

namespace ZAR {

void ZS_RECTf::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 4) return;
    a = PieceFloat(pieces[0]);
    b = PieceFloat(pieces[1]);
    c = PieceFloat(pieces[2]);
    d = PieceFloat(pieces[3]);
}

}  // namespace ZAR
