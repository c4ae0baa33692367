#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/math/Vector.h"

namespace ZAR {
class ZC_FONT_LIBRARY;
}

// The level's coins, drawn as a number in a text style at a point of the board frame.
class gcCoinCounter {
public:
    // The style ("fntName" of a loaded font, "fntColor", "fntHotSpot") and "pos", both
    // required; false, drawing nothing, otherwise.
    bool Load(const pugi::xml_node& element, const ZAR::ZC_FONT_LIBRARY* fonts);
    void Draw() const;

    bool loaded = false;
    int32_t value = 0;
    ZAR::ZS_TEXT_STYLE style;
    ZAR::ZS_VECTOR2i position;
};
