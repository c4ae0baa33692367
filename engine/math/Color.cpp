/*
 * Packs colours into ARGB words from integer pieces of text, float components or hexadecimal text.
 */
#include "engine/math/Color.h"

#include "engine/math/Vector.h"
#include "engine/text/TextUtils.h"

namespace ZAR {
namespace {

uint32_t ComponentByte(float c) {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // NaN too
    // Adding a half before the cast rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

void ZS_COLOR::Parse(const std::string& text) {
    const auto pieces = NumberPieces(text);
    if (pieces.size() < 4) return;
    // Alpha comes first in the text, and pieces past the fourth are ignored.
    argb = MakeArgb(PieceInt(pieces[0]), PieceInt(pieces[1]), PieceInt(pieces[2]),
                    PieceInt(pieces[3]));
}

uint32_t ZS_COLORf::ToArgb() const {
    return ComponentByte(a) << 24 | ComponentByte(r) << 16 | ComponentByte(g) << 8 |
           ComponentByte(b);
}

uint32_t ParseHexColor(const std::string& text) {
    return HexToUnsigned(text);
}

}  // namespace ZAR
