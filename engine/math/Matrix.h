#pragma once

namespace ZAR {

struct ZS_TRANSFORM3;

// A 4x4 matrix, row by row, in the row-vector convention: a point is a row multiplied on
// the left, translation in the fourth row.
struct ZS_MATRIX4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    void SetIdentity();
    // result = other x this.
    void Multiply(ZS_MATRIX4& result, const ZS_MATRIX4& other) const;
    // Multiplies on the left by Rx(ax), then Ry(ay), then Rz(az); zero angles are skipped.
    void SetRotation(float ax, float ay, float az);
    // T(-pivot) S Rz Ry Rx T(position) applied to this matrix.
    void FromTransform(const ZS_TRANSFORM3& transform);

    // A point (x, y, z, 1) times this matrix.
    void TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz,
                        float& ow) const;

    static ZS_MATRIX4 Product(const ZS_MATRIX4& a, const ZS_MATRIX4& b);  // a x b
    static ZS_MATRIX4 Translation(float x, float y, float z);
    static ZS_MATRIX4 Scaling(float x, float y, float z);
    static ZS_MATRIX4 RotationX(float angle);
    static ZS_MATRIX4 RotationY(float angle);
    static ZS_MATRIX4 RotationZ(float angle);
    // Yaw about y, pitch about x, roll about z: R = Rz(roll) Rx(pitch) Ry(yaw).
    static ZS_MATRIX4 YawPitchRoll(float yaw, float pitch, float roll);
    // Left-handed perspective with a vertical field of view; depth 0..1 at near..far. A far
    // plane of 0 is at infinity.
    static ZS_MATRIX4 PerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);
    // Maps the depth range 0..1 that the engine's matrices give to OpenGL's -1..1.
    static ZS_MATRIX4 DepthToGl();
    // The full-screen letterbox: the game area scaled by one factor and centred on the window.
    static ZS_MATRIX4 Letterbox(float gameWidth, float gameHeight, float windowWidth,
                                float windowHeight);
};

// Letterbox geometry: one scale factor and the offsets of the game area in the window.
struct LetterboxGeometry {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};
LetterboxGeometry ComputeLetterbox(float gameWidth, float gameHeight, float windowWidth,
                                   float windowHeight);

}  // namespace ZAR
