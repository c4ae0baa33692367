/*
 * Works out where the edge sprites go around the 1024 by 768 game area. EdgeLayoutFor picks the
 * sides that have margins, EdgeMargin measures one margin, and EdgeSpriteDraws turns both into
 * four draws. The layout passed to the last two must come from EdgeLayoutFor with the same desktop
 * size, or the margin can turn negative.
 */
#include "game/shell/EdgeSpriteLayout.h"

#include <cstdint>

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

// Hot-spot codes.
constexpr int kUpperLeft = 0;
constexpr int kUpperRight = 2;
constexpr int kLowerLeft = 6;

}  // namespace

EdgeLayout EdgeLayoutFor(int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) return EdgeLayout::kNone;
    // Taller than 4:3 exactly when H / 768 > W / 1024, compared without rounding.
    const int64_t tallSide = int64_t(desktopHeight) * kGameWidth;
    // For 1920 by 1080 this compares 1105920 with 1474560, giving kWide; for 1280 by 1024 it
    // compares 1048576 with 983040, giving kTall.
    const int64_t wideSide = int64_t(desktopWidth) * kGameHeight;
    return tallSide > wideSide ? EdgeLayout::kTall : EdgeLayout::kWide;
}

float EdgeMargin(EdgeLayout layout, int desktopWidth, int desktopHeight) {
    if (layout == EdgeLayout::kNone || desktopWidth <= 0 || desktopHeight <= 0) return 0.0f;
    const double w = desktopWidth;
    const double h = desktopHeight;
    // The screen measured in game units along the side the margins lie on; the layout's choice
    // keeps it at least the game's side (exactly, in doubles, for 4:3).
    const double margin = layout == EdgeLayout::kWide ? (w / h * kGameHeight - kGameWidth) / 2.0
                                                      : (h / w * kGameWidth - kGameHeight) / 2.0;
    // 1920 by 1080 is 1365.33 game units wide, which leaves 170.67 on each side; 1280 by 1024 is
    // 819.2 high, which leaves 25.6.
    return static_cast<float>(margin);
}

std::vector<EdgeSpriteDraw> EdgeSpriteDraws(EdgeLayout layout, int desktopWidth, int desktopHeight,
                                            float lineTextureWidth, float lineTextureHeight) {
    if (layout == EdgeLayout::kNone) return {};
    const float depth = 3.0f * EdgeMargin(layout, desktopWidth, desktopHeight);
    if (layout == EdgeLayout::kWide) {
        const float w = kGameWidth, h = kGameHeight;
        // Drawn by its upper left corner at x 1024 a sprite extends to the right, and by its upper
        // right corner at x 0 to the left, so neither covers the game area.
        return {{true, depth, h, kUpperLeft, w, 0.0f},
                {true, depth, h, kUpperRight, 0.0f, 0.0f},
                {false, lineTextureWidth, h, kUpperLeft, w, 0.0f},
                {false, lineTextureWidth, h, kUpperRight, 0.0f, 0.0f}};
    }
    const float w = kGameWidth, h = kGameHeight;
    return {{true, w, depth, kUpperLeft, 0.0f, h},
            {true, w, depth, kLowerLeft, 0.0f, 0.0f},
            {false, w, lineTextureHeight, kUpperLeft, 0.0f, h},
            {false, w, lineTextureHeight, kLowerLeft, 0.0f, 0.0f}};
}
