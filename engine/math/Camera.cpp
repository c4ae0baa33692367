/*
 * Builds a view matrix from an eye position and three perpendicular unit axes. SetSize centres the
 * eye on the given area, resets the axes and calls LookAt, which fills the matrix. After a direct
 * change to the eye or an axis, LookAt must run again, since view is not updated otherwise.
 */
#include "engine/math/Camera.h"

#include <cmath>

namespace ZAR {
namespace {

void Normalise(float& x, float& y, float& z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) return;
    x /= length, y /= length, z /= length;
}

void Cross(float ax, float ay, float az, float bx, float by, float bz, float& x, float& y,
           float& z) {
    x = ay * bz - az * by;
    y = az * bx - ax * bz;
    z = ax * by - ay * bx;
}

}  // namespace

void ZS_CAMERA::SetSize(float width, float height) {
    view.SetIdentity();
    eyeX = width / 2.0f;
    eyeY = height / 2.0f;
    // Half the height over the tangent of half the field of view: a height of 768 gives about
    // 927.1.
    eyeZ = (height / 2.0f) / std::tan(3.14159265358979f / 8.0f);
    forwardX = 0, forwardY = 0, forwardZ = 1;
    upX = 0, upY = 1, upZ = 0;
    rightX = 1, rightY = 0, rightZ = 0;
    LookAt();
}

void ZS_CAMERA::LookAt() {
    Normalise(forwardX, forwardY, forwardZ);
    Cross(upX, upY, upZ, forwardX, forwardY, forwardZ, rightX, rightY, rightZ);
    Normalise(rightX, rightY, rightZ);
    // Up is derived again so that it is square to both others; the given up only has to differ in
    // direction from the line of forward.
    Cross(forwardX, forwardY, forwardZ, rightX, rightY, rightZ, upX, upY, upZ);
    Normalise(upX, upY, upZ);
    view.SetIdentity();
    view.m[0][0] = rightX, view.m[1][0] = rightY, view.m[2][0] = rightZ;
    view.m[0][1] = upX, view.m[1][1] = upY, view.m[2][1] = upZ;
    view.m[0][2] = forwardX, view.m[1][2] = forwardY, view.m[2][2] = forwardZ;
    view.m[3][0] = -(rightX * eyeX + rightY * eyeY + rightZ * eyeZ);
    view.m[3][1] = -(upX * eyeX + upY * eyeY + upZ * eyeZ);
    view.m[3][2] = -(forwardX * eyeX + forwardY * eyeY + forwardZ * eyeZ);
    view.m[3][3] = 1.0f;
}

}  // namespace ZAR
