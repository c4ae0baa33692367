#pragma once

#include <memory>
#include <pugixml.hpp>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/G_SPRITE9.h"

struct gcGridSettings;

// The board's border: the level's block sprite drawn under every block, and a nine-slice
// frame around the board, never smaller than its minimum size.
class gcAmbientBorder {
public:
    gcAmbientBorder();

    // The frame from the "border" element when there is one, centred on the board, and a copy
    // of the level's block sprite anchored at its upper left corner. Always succeeds.
    bool Load(const pugi::xml_node& border, const gcGridSettings& settings);
    // The block sprite's texture; the frame's textures, then its size: the board plus half its
    // minimum size, at least the minimum.
    void AcquireTextures();
    void ReleaseTextures();
    // The block sprite once per block, blocks (shift + sprite size) apart from the board's
    // corner; the sprite's own placement stays as it was.
    void DrawBlocks();
    void DrawFrame() const;

    ZAR::G_SPRITE blockSprite;
    ZAR::G_SPRITE9& Frame() { return *frame_; }

private:
    const gcGridSettings* settings_ = nullptr;
    std::unique_ptr<ZAR::G_SPRITE9> frame_;
};
