#pragma once

#include "engine/math/Vector.h"

namespace ZAR {

// start at t <= 0, end at t >= 1, in between linear.
float ClampedMix(float start, float end, float t);

// t = 0 gives p0 exactly, t = 1 gives p3 exactly.
void CubicBezierPoint(ZS_VECTOR3& out, const ZS_VECTOR3& p0, const ZS_VECTOR3& p1,
                      const ZS_VECTOR3& p2, const ZS_VECTOR3& p3, float t);

// The angle from a to b in (0, 2pi]; vectors pointing the same way give 2pi, a zero vector 2pi.
float AngleBetween(const ZS_VECTOR2& a, const ZS_VECTOR2& b);

}  // namespace ZAR
