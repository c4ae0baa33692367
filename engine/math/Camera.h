#pragma once

#include "engine/math/Matrix.h"

namespace ZAR {

// The 2-D camera: one unit at depth 0 is one pixel with a vertical field of view of pi/4.
struct ZS_CAMERA {
    ZS_MATRIX4 view;
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float forwardX = 0, forwardY = 0, forwardZ = 1;
    float upX = 0, upY = 1, upZ = 0;
    float rightX = 1, rightY = 0, rightZ = 0;

    ZS_CAMERA() = default;
    ZS_CAMERA(float width, float height) { SetSize(width, height); }

    void SetSize(float width, float height);
    // The left-handed look-at matrix from eye, forward and up.
    void LookAt();
};

constexpr float kCameraFieldOfView = 3.14159265358979f / 4.0f;

}  // namespace ZAR
