#pragma once

#include <string>
#include <vector>

#include "tools/fontbake/BitmapFont.h"
#include "tools/fontbake/RgbaImage.h"

namespace fontbake {

enum class Hinting { None, Light, Full };

struct BakeRequest {
    std::string ttfPath;
    int pixelSize = 0;            // em size in pixels
    std::vector<char32_t> codes;  // characters to bake
    std::string pageFile;         // the page's file name written into the descriptor
    int padding = 1;              // transparent border inside each glyph cell
    int spacing = 1;              // free pixels between cells
    int maxPageSide = 2048;
    Hinting hinting = Hinting::Light;
    bool kerning = true;  // read the face's kerning pairs
};

struct BakeResult {
    BitmapFont font;
    RgbaImage page;                 // white, coverage in alpha
    std::vector<char32_t> missing;  // requested characters the face has no glyph for
};

// Renders every requested character with FreeType, packs the cells on one page and reads the
// kerning pairs between them. Returns false with a message when the face or the packing fails.
bool BakeFont(const BakeRequest& request, BakeResult& result, std::string& error);

}  // namespace fontbake
