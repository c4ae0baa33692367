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
    constexpr float kTwoPi = 6.28318530717959f;
    const float length = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (length == 0.0f) return kTwoPi;
    // Rounding can push the cosine just outside [-1, 1], where acos gives NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / length, -1.0f, 1.0f);
    const float theta = std::acos(cosine);
    if (b.y * a.x - b.x * a.y > 0.0f) return theta;
    return kTwoPi - theta;
}

}  // namespace ZAR
