#pragma once

#include <vector>

// How the two edge sprites (a tile and a line) cover the margins that the letterbox leaves
// around the game area of 1024 by 768 on a full screen of the desktop's size. Positions and
// sizes are in game units, computed in floating point.
enum class EdgeLayout {
    kNone,  // no desktop size
    kWide,  // margins left and right (also exactly 4:3, with margins of 0)
    kTall,  // margins above and below
};

EdgeLayout EdgeLayoutFor(int desktopWidth, int desktopHeight);

// The width of one margin in game units; 0 for kNone.
float EdgeMargin(EdgeLayout layout, int desktopWidth, int desktopHeight);

// One draw of an edge sprite: its size, the hot spot it is drawn by and where.
struct EdgeSpriteDraw {
    bool tile = false;  // the tile sprite, else the line sprite
    float width = 0.0f;
    float height = 0.0f;
    int hotSpot = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// The draws in order: the tile on both sides, then the line on both sides. The tile is three
// margins deep so it reaches past the screen's edge; the line has its texture's depth and runs
// along the whole edge of the game area.
std::vector<EdgeSpriteDraw> EdgeSpriteDraws(EdgeLayout layout, int desktopWidth, int desktopHeight,
                                            float lineTextureWidth, float lineTextureHeight);
