#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/math/Transform.h"

// One clue bar of the board frame: a background band of the bar's thickness along the board,
// its texture repeated, with a separator at every cell boundary (a stick, or a stick block
// between blocks and at both ends). Drawn in its own frame, x along the board and the band
// above the baseline; the left bar is the same turned a quarter left.
class gcClueBar {
public:
    gcClueBar();
    gcClueBar(const gcClueBar&) = delete;
    gcClueBar& operator=(const gcClueBar&) = delete;

    // The "size" attribute and the sprites "background", "stick" and "stickBlock" that are
    // there; the block spacing, cell size, cell count and cells per block of the bar's side.
    // False without the element.
    bool Load(const pugi::xml_node& element, int32_t spacing, int32_t cellSize, int32_t cellCount,
              int32_t cellsPerBlock);
    void Place(float x, float y, float rotation);
    // The textures, then the background sized length by thickness with a repeating texture.
    void AcquireTextures(float length);
    void ReleaseTextures();
    void Draw();

    // The separators' x in the bar's frame, and whether each is a stick block.
    template <class Visit>
    void ForEachSeparator(Visit&& visit) const {
        float x = 0.0f;
        for (int32_t i = 0; i <= cellCount; ++i) {
            if (i == 0 || (cellsPerBlock != 0 && i % cellsPerBlock == 0)) {
                x -= halfShift;
                visit(x, true);
                x -= halfShift;
            } else {
                visit(x, false);
            }
            x += static_cast<float>(cellSize);
        }
    }

    ZAR::ZS_TRANSFORM3 transform;
    float halfShift = 0.0f;
    int32_t cellSize = 0;
    int32_t cellCount = 0;
    int32_t cellsPerBlock = 0;
    int32_t thickness = 0;
    ZAR::G_SPRITE background;
    ZAR::G_SPRITE stick;
    ZAR::G_SPRITE stickBlock;

private:
    bool hasBackground_ = false;
    bool hasStick_ = false;
    bool hasStickBlock_ = false;
};
