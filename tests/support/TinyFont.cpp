/*
 * Generates a font descriptor whose glyph boxes lie on a regular grid, and a page to go with it.
 * The page is solid white, so a glyph, the space included, covers its full 6 by 8 box.
 */
#include "tests/support/TinyFont.h"

namespace testkit {

std::string TinyFontDescriptor() {
    std::string text =
        "<font>\n"
        "  <info face=\"Tiny\" size=\"8\"/>\n"
        "  <common lineHeight=\"10\" base=\"8\" scaleW=\"128\" scaleH=\"64\" pages=\"1\"/>\n"
        "  <pages><page id=\"0\" file=\"tiny_font.png\"/></pages>\n"
        "  <chars count=\"95\">\n";
    for (int code = 32; code <= 126; ++code) {
        // For 'A', code 65, the cell is 33, which gives column 1 and row 2, so x is 8 and y is 20.
        // The last cell, 94, starts at (112, 50) and still fits the page.
        const int cell = code - 32;
        const int x = (cell % 16) * 8;
        const int y = (cell / 16) * 10;
        text += "    <char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) +
                "\" y=\"" + std::to_string(y) +
                "\" width=\"6\" height=\"8\" xoffset=\"1\" yoffset=\"1\" xadvance=\"7\"/>\n";
    }
    text += "  </chars>\n</font>\n";
    return text;
}

void WriteTinyFont(const ResourceFolder& folder, const std::string& descriptor,
                   const std::string& page) {
    folder.Write(descriptor, TinyFontDescriptor());
    folder.WritePng(page, kTinyFontPageWidth, kTinyFontPageHeight, 0xffffffff);
}

}  // namespace testkit
