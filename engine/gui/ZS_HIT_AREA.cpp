/*
 * Tests a point against a circle or a rectangle placed by a transform's world values. HitTestArea
 * turns away unusable areas before it computes the world placement, then passes the point to the
 * test for its shape. Both tests start with a cheap bounding check, and a point exactly on an edge
 * misses.
 */
#include "engine/gui/ZS_HIT_AREA.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transform.h"

namespace ZAR {

namespace {

bool InCircle(float radius, const ZS_TRANSFORM3& world, float x, float y) {
    const float px = world.posX, py = world.posY;
    if (x > px + radius || x < px - radius || y > py + radius || y < py - radius) return false;
    return radius > std::hypot(x - px, y - py);
}

bool InRectangle(float w, float h, const ZS_TRANSFORM3& world, float x, float y) {
    const float px = world.posX, py = world.posY;
    const float sx = world.scaleX, sy = world.scaleY;
    const float scaledW = w * sx;
    const float scaledH = h * sy;
    const float half = 0.5f * std::max(scaledW, scaledH);
    if (!(px - half < x && x < px + half && py - half < y && y < py + half)) return false;
    if (world.rotZ != 0.0f) {
        // Turning the point by the opposite angle lets the checks below use unrotated sides.
        const float r = -world.rotZ;
        const float dx = x - px, dy = y - py;
        const float c = std::cos(r), s = std::sin(r);
        x = px + dx * c - dy * s;
        y = py + dy * c + dx * s;
    }
    // The offset runs from the point towards the position: with scale 1, width 100, pivot 50 and
    // position 200, x = 180 gives 70, inside 0 to 100.
    const float lx = (px - x + world.pivotX) * sx;
    const float ly = (py - y + world.pivotY) * sy;
    return 0.0f < lx && lx < scaledW && 0.0f < ly && ly < scaledH;
}

}  // namespace

bool HitTestArea(const ZS_HIT_AREA* area, float x, float y) {
    if (!area || !area->transform) return false;
    if (area->kind != ZS_HIT_AREA::kCircle && area->kind != ZS_HIT_AREA::kRectangle) return false;
    const ZS_TRANSFORM3 world = area->transform->GetWorld();
    if (area->kind == ZS_HIT_AREA::kCircle) return InCircle(area->width, world, x, y);
    return InRectangle(area->width, area->height, world, x, y);
}

}  // namespace ZAR
