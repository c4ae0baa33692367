/*
 * Gives a sprite a new size with a tiled texture; the wrap bits are OR-ed in, so its other render
 * state bits stay.
 */
#include "game/gameplay/RepeatedTexture.h"

#include "engine/graphics/G_SPRITE.h"
#include "engine/render/ZS_RENDER_STATE.h"

namespace gameplay {

void StretchRepeated(ZAR::G_SPRITE& sprite, float width, float height) {
    sprite.SetSize(width, height);
    sprite.SetHotSpot(0.0f, 0.0f, sprite.HotSpot());
    sprite.FitTexCoords();
    sprite.renderState |= ZAR::ZS_RENDER_STATE::kWrapU | ZAR::ZS_RENDER_STATE::kWrapV;
}

}  // namespace gameplay
