#pragma once

namespace ZAR {
class G_SPRITE;
}

namespace gameplay {

// Sizes the sprite's quad to width by height, applies its hot spot again, and makes its
// texture repeat across the quad once per texture size (texture coordinates past 1 and the
// wrap addressing bits of its draws).
void StretchRepeated(ZAR::G_SPRITE& sprite, float width, float height);

}  // namespace gameplay
