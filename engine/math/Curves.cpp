#include "engine/math/Curves.h"

#include <algorithm>
#include <cmath>

namespace ZAR {

float ClampedMix(float start, float end, float t) {
    if (t <= 0.0f) return start;
    if (t >= 1.0f) return end;
    return start + (end - start) * t;
}

void CubicBezierPoint(ZS_VECTOR3& out, const ZS_VECTOR3& p0, const ZS_VECTOR3& p1,
                      const ZS_VECTOR3& p2, const ZS_VECTOR3& p3, float t) {
    if (t == 0.0f) {
        out = p0;
        return;
    }
    if (t == 1.0f) {
        out = p3;
        return;
    }
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    out.x = p0.x * a + p1.x * b + p2.x * c + p3.x * d;
    out.y = p0.y * a + p1.y * b + p2.y * c + p3.y * d;
    out.z = p0.z * a + p1.z * b + p2.z * c + p3.z * d;
}

float AngleBetween(const ZS_VECTOR2& a, const ZS_VECTOR2& b) {
    constexpr double kTwoPi = 6.283185307179586;
    // Products of floats are exact in double, so the cross product's sign is the inputs' own.
    const double length =
        std::hypot(double{a.x}, double{a.y}) * std::hypot(double{b.x}, double{b.y});
    if (length == 0.0) return static_cast<float>(kTwoPi);
    const double dot = double{a.x} * b.x + double{a.y} * b.y;
    const double cross = double{b.y} * a.x - double{b.x} * a.y;
    // Within a float's rounding of parallel the sign of the cross product is noise (a vector
    // and its scaled copy): the same direction gives 2pi, the opposite one pi.
    if (std::abs(cross) <= 1e-6 * length)
        return static_cast<float>(dot > 0.0 ? kTwoPi : kTwoPi / 2);
    const double theta = std::acos(dot / length);
    return static_cast<float>(cross > 0.0 ? theta : kTwoPi - theta);
}

}  // namespace ZAR
