/*
 * Builds and combines 4x4 transforms for points written as row vectors, so in Product(a, b) the
 * effect of a comes first and that of b second. The static builders start from the identity that a
 * fresh matrix holds and write only the cells that may differ. SetRotation and FromTransform put
 * their factors to the left of the present contents, so these act on a point before whatever the
 * matrix already did. The letterbox functions fit a game area into a window, once as scale and
 * offsets, once as a matrix.
 */
#include "engine/math/Matrix.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transform.h"

namespace ZAR {

void ZS_MATRIX4::SetIdentity() {
    *this = ZS_MATRIX4{};
}

// The sum goes into a local matrix, so a caller may assign the result to one of the operands, as
// SetRotation does.
ZS_MATRIX4 ZS_MATRIX4::Product(const ZS_MATRIX4& a, const ZS_MATRIX4& b) {
    ZS_MATRIX4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

void ZS_MATRIX4::Multiply(ZS_MATRIX4& result, const ZS_MATRIX4& other) const {
    result = Product(other, *this);
}

ZS_MATRIX4 ZS_MATRIX4::Translation(float x, float y, float z) {
    ZS_MATRIX4 r;
    r.m[3][0] = x, r.m[3][1] = y, r.m[3][2] = z;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::Scaling(float x, float y, float z) {
    ZS_MATRIX4 r;
    r.m[0][0] = x, r.m[1][1] = y, r.m[2][2] = z;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::RotationX(float a) {
    ZS_MATRIX4 r;
    const float c = std::cos(a), s = std::sin(a);
    // A quarter turn takes (0, 1, 0) to (0, 0, 1).
    r.m[1][1] = c, r.m[1][2] = s;
    r.m[2][1] = -s, r.m[2][2] = c;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::RotationY(float a) {
    ZS_MATRIX4 r;
    const float c = std::cos(a), s = std::sin(a);
    // A quarter turn takes (0, 0, 1) to (1, 0, 0), so the minus sign sits in the first row here.
    r.m[0][0] = c, r.m[0][2] = -s;
    r.m[2][0] = s, r.m[2][2] = c;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::RotationZ(float a) {
    ZS_MATRIX4 r;
    const float c = std::cos(a), s = std::sin(a);
    // A quarter turn takes (1, 0, 0) to (0, 1, 0).
    r.m[0][0] = c, r.m[0][1] = s;
    r.m[1][0] = -s, r.m[1][1] = c;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::YawPitchRoll(float yaw, float pitch, float roll) {
    // Row vectors: roll first, then pitch, then yaw.
    return Product(Product(RotationZ(roll), RotationX(pitch)), RotationY(yaw));
}

void ZS_MATRIX4::SetRotation(float ax, float ay, float az) {
    // Each step goes to the left of the last, so a point meets Rz first, then Ry, then Rx, then
    // the old matrix.
    if (ax != 0.0f) *this = Product(RotationX(ax), *this);
    if (ay != 0.0f) *this = Product(RotationY(ay), *this);
    if (az != 0.0f) *this = Product(RotationZ(az), *this);
}

void ZS_MATRIX4::FromTransform(const ZS_TRANSFORM3& t) {
    // The pivot moves to the origin first, so scale and rotation act about it and it lands on the
    // position. With pivot (10, 0), scale 2, no rotation and position (100, 50), the point (15, 0)
    // goes to (110, 50).
    ZS_MATRIX4 r = Translation(-t.pivotX, -t.pivotY, 0.0f);
    r = Product(r, Scaling(t.scaleX, t.scaleY, t.scaleZ));
    if (t.rotZ != 0.0f) r = Product(r, RotationZ(t.rotZ));
    if (t.rotY != 0.0f) r = Product(r, RotationY(t.rotY));
    if (t.rotX != 0.0f) r = Product(r, RotationX(t.rotX));
    r = Product(r, Translation(t.posX, t.posY, t.posZ));
    *this = Product(r, *this);
}

void ZS_MATRIX4::TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz,
                                float& ow) const {
    ox = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    oy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    oz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
    // Left undivided: under PerspectiveFovLH it equals z, and the caller has to divide by it.
    ow = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
}

ZS_MATRIX4 ZS_MATRIX4::PerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    ZS_MATRIX4 r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    // These are the limits of the formulas below as zf grows without bound.
    if (zf == 0.0f) {
        r.m[2][2] = 1.0f;
        r.m[3][2] = -zn;
    } else {
        // With zn 1 and zf 101 the cells are 1.01 and -1.01: z = 1 gives 0, and z = 101 gives 101,
        // which is 1 after the divide by w. The planes must differ.
        r.m[2][2] = zf / (zf - zn);
        r.m[3][2] = -zn * zf / (zf - zn);
    }
    // Together these two cells make w equal to z, which gives the perspective divide.
    r.m[2][3] = 1.0f;
    r.m[3][3] = 0.0f;
    return r;
}

ZS_MATRIX4 ZS_MATRIX4::DepthToGl() {
    // z' = 2z - w, so depth 0..1 after the divide becomes -1..1.
    ZS_MATRIX4 r;
    r.m[2][2] = 2.0f;
    r.m[3][2] = -1.0f;
    return r;
}

LetterboxGeometry ComputeLetterbox(float gameWidth, float gameHeight, float windowWidth,
                                   float windowHeight) {
    LetterboxGeometry box;
    // Empty sizes keep scale 1 and no offsets, which also avoids a division by zero.
    if (gameWidth <= 0 || gameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    // The smaller ratio lets both sides fit. A 1024x768 game in a 1920x1080 window gets min(1.875,
    // 1.40625) = 1.40625, so it is 1440 wide with offsets 240 and 0.
    box.scale = std::min(windowWidth / gameWidth, windowHeight / gameHeight);
    box.offsetX = (windowWidth - gameWidth * box.scale) / 2.0f;
    box.offsetY = (windowHeight - gameHeight * box.scale) / 2.0f;
    return box;
}

ZS_MATRIX4 ZS_MATRIX4::Letterbox(float gameWidth, float gameHeight, float windowWidth,
                                 float windowHeight) {
    // In normalised device space the game area keeps its aspect and is centred.
    const LetterboxGeometry box =
        ComputeLetterbox(gameWidth, gameHeight, windowWidth, windowHeight);
    // The share of the window that the game covers: 1440 / 1920 = 0.75 across and 1 down for the
    // sizes above.
    const float sx = gameWidth * box.scale / windowWidth;
    const float sy = gameHeight * box.scale / windowHeight;
    return Scaling(sx, sy, 1.0f);
}

}  // namespace ZAR
