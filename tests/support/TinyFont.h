#pragma once

// A tiny bitmap font for tests that draw text without the game's fonts.

#include <string>

#include "tests/support/ResourceFolder.h"

namespace testkit {

// Every printable ASCII character (32 to 126) is a 6 by 8 glyph at offset (1, 1) in its cell
// of a 16-column grid of 8 by 10 cells on a 128 by 64 page; every advance is 7 and the line
// 10 high. No kerning.
constexpr int kTinyFontAdvance = 7;
constexpr int kTinyFontLineHeight = 10;
constexpr int kTinyFontPageWidth = 128;
constexpr int kTinyFontPageHeight = 64;

// The BMFont XML descriptor of the font.
std::string TinyFontDescriptor();
// Writes the descriptor and a white page of the font as files below Resources.
void WriteTinyFont(const ResourceFolder& folder, const std::string& descriptor = "tiny_font.xml",
                   const std::string& page = "tiny_font.png");

}  // namespace testkit
