#pragma once

#include <memory>
#include <string>

#include "engine/graphics/G_SPRITE.h"

namespace ZAR {

// The game's own cursor: a sprite drawn at the pointer while the flag is set.
struct ZS_GAME_CURSOR {
    bool drawOwnCursor = false;
    std::unique_ptr<G_SPRITE> sprite;

    // Reads the texture name from the "file" child of the resource's root element; false when
    // the resource is missing or does not load (the cursor is then left as it was).
    bool Load(const std::string& resourceName);
    // Draws the sprite at a point while the flag is set.
    void Draw(float x, float y);
};

}  // namespace ZAR
