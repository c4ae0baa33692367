#pragma once

#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/math/Vector.h"
#include "engine/scene/gListener.h"
#include "game/gameplay/GEElement.h"

namespace ZAR {
class gBroadcaster;
}
class gcElement;
struct gcGridSettings;

// The row and column bands over the board that follow the selection's last cell (event 15).
// Hidden when new, after a selection reset (16) and when the pointer leaves the grid (10).
class gcHighlight : public ZAR::gListener {
public:
    explicit gcHighlight(ZAR::gBroadcaster& hub);
    ~gcHighlight();
    gcHighlight(const gcHighlight&) = delete;
    gcHighlight& operator=(const gcHighlight&) = delete;

    // The band textures "horisontal" and "vertical" and "shift"; false when one is missing.
    bool Load(const pugi::xml_node& element, const gcGridSettings& settings);
    // The textures, then the bands: the row band board-wide and one cell high from the board's
    // left edge, the column band one cell wide and board-high from its top, both repeating.
    void AcquireTextures();
    void ReleaseTextures();
    // The row band, then the column band, while visible.
    void Draw();
    // Shows the bands through the cell's centre.
    void Follow(const gcElement& cell);

    bool visible = false;
    ZAR::G_SPRITE horizontal;
    ZAR::G_SPRITE vertical;
    ZAR::ZS_VECTOR2i shift;

private:
    static void OnHide(void* self);
    static void OnSelectionChanged(void* self, gcElement* cell, GEElement::Type tool);

    ZAR::gBroadcaster& hub_;
    const gcGridSettings* settings_ = nullptr;
};
