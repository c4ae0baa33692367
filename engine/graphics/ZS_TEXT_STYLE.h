#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace ZAR {

class ZC_FONT;
class ZC_FONT_LIBRARY;

// A text style of a description: a font of the fonts list, a colour and an alignment.
struct ZS_TEXT_STYLE {
    ZC_FONT* font = nullptr;  // into the fonts list, not owned
    std::string fontName;
    uint32_t color = 0xFFFFFFFF;
    int32_t alignment = 4;

    // Reads "fntName" (required), "fntColor" (hexadecimal ARGB) and "fntHotSpot"; true when
    // the named font is in the list. A missing colour or hot spot keeps the present one.
    bool Load(const pugi::xml_node& element, const ZC_FONT_LIBRARY* fonts);
};

}  // namespace ZAR
