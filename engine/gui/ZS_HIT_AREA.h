#pragma once

#include <cstdint>

namespace ZAR {

struct ZS_TRANSFORM3;

// A widget's hit test: a circle or a rectangle that follows a transform (not owned).
struct ZS_HIT_AREA {
    static constexpr int32_t kCircle = 1;
    static constexpr int32_t kRectangle = 2;

    int32_t kind = 0;     // any other value than the two never hits
    float width = 0.0f;   // the circle's radius, or the rectangle's width, in pixels
    float height = 0.0f;  // the rectangle's height; 0 for a circle
    const ZS_TRANSFORM3* transform = nullptr;

    static ZS_HIT_AREA Rectangle(float w, float h, const ZS_TRANSFORM3* on) {
        return ZS_HIT_AREA{kRectangle, w, h, on};
    }
    static ZS_HIT_AREA Circle(float radius, const ZS_TRANSFORM3* on) {
        return ZS_HIT_AREA{kCircle, radius, 0.0f, on};
    }
};

// Whether a screen point lies in the area, by the world placement of its transform. A circle
// ignores scale and pivot. A rectangle is first bounded by a square of half the larger scaled
// side round the position, then the point is turned back by the rotation and measured from the
// pivot; every edge is outside. No area, no transform or another kind: no hit.
bool HitTestArea(const ZS_HIT_AREA* area, float x, float y);

}  // namespace ZAR
