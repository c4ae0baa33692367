#pragma once

#include <cstdint>

#include "engine/graphics/ZC_FONT.h"

// A font of the fonts list drawn in a colour and alignment of the caller's: the fonts are
// shared, so the font's own colour and alignment come back when the object goes.
class StyledFont {
public:
    StyledFont(ZAR::ZC_FONT& font, uint32_t color, int32_t alignment)
        : font_(font), color_(font.color), alignment_(font.alignment) {
        font.color = color;
        font.alignment = alignment;
    }
    ~StyledFont() {
        font_.color = color_;
        font_.alignment = alignment_;
    }
    StyledFont(const StyledFont&) = delete;
    StyledFont& operator=(const StyledFont&) = delete;

    ZAR::ZC_FONT* operator->() { return &font_; }

private:
    ZAR::ZC_FONT& font_;
    uint32_t color_;
    int32_t alignment_;
};
