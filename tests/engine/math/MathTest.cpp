/*
 * Checks the math types against results worked out by hand: reading values from text, transforms
 * with parents, matrices and the camera, the letterbox, and curves and angles. The parsing tests
 * fix what happens to short, long or malformed text, which differs from type to type. The geometry
 * tests push a point through a transform or matrix and compare where it lands, so they also fix
 * the order in which pivot, scale, rotation and position apply.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <pugixml.hpp>

#include "engine/math/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Curves.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/math/Transform.h"
#include "engine/math/Vector.h"

using namespace ZAR;

constexpr float kPi = 3.14159265358979f;

TEST(MathParse, PointLists) {
    // The lone "5" is not a full pair, but it still takes its place in the list, as a point whose
    // x is 0.
    const auto points = ParsePointList("1 2|3 4|5");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 3);
    EXPECT_EQ(points[1].y, 4);
    EXPECT_EQ(points[2].x, 0);
    EXPECT_TRUE(ParsePointList("").empty());
}

TEST(MathParse, VectorsColoursAndRects) {
    ZS_VECTOR3 v3{9, 9, 9};
    // Two numbers are too few, so the old values stay; in the longer text below the fourth number
    // is ignored.
    v3.Parse("10 20");
    EXPECT_FLOAT_EQ(v3.x, 9);
    v3.Parse("1 2 3 4");
    EXPECT_FLOAT_EQ(v3.z, 3);

    ZS_VECTOR2 v2;
    // Each blank separates two pieces, so the leading one makes an empty first piece that reads 0,
    // and the 5 moves on to y.
    v2.Parse(" 5 6");
    EXPECT_FLOAT_EQ(v2.x, 0);
    EXPECT_FLOAT_EQ(v2.y, 5);
    v2.Parse("1  2");  // two blanks: empty piece reads 0
    EXPECT_FLOAT_EQ(v2.y, 0);

    ZS_VECTOR2i vi;
    vi.Parse("7 x");
    EXPECT_EQ(vi.x, 7);
    EXPECT_EQ(vi.y, 0);

    ZS_COLOR c;
    // Alpha comes first in the text, then red, green and blue. The 256 below does not stop at 255
    // but comes out as 0.
    c.Parse("255 255 0 0");
    EXPECT_EQ(c.ToDword(), 0xFFFF0000u);
    c.Parse("256 0 0 0");
    EXPECT_EQ(c.ToDword(), 0x00000000u);
    c.Parse("1 2 3");
    EXPECT_EQ(c.ToDword(), 0x00000000u);

    // Here the order is red, green, blue, alpha. 0.5 becomes 0x80, 1.2 is held at 0xFF and -0.1 at
    // 0.
    EXPECT_EQ((ZS_COLORf{0.5f, 1.2f, -0.1f, 1.0f}.ToArgb()), 0xFF80FF00u);
    // A NaN component (a tween of bad data) converts as 0, without an undefined cast.
    EXPECT_EQ((ZS_COLORf{NAN, 1.0f, NAN, 1.0f}.ToArgb()), 0xFF00FF00u);
    EXPECT_EQ(ParseHexColor("0xff102030"), 0xFF102030u);
    EXPECT_EQ(ParseHexColor("zz"), 0u);

    ZS_RECTf r;
    r.Parse("1 2 3 4");
    EXPECT_FLOAT_EQ(r.d, 4);

    // Numbers beyond a form's range are held at its limits.
    vi.Parse("99999999999 -99999999999");
    EXPECT_EQ(vi.x, INT32_MAX);
    EXPECT_EQ(vi.y, INT32_MIN);
    v2.Parse("1e300 nan");
    EXPECT_FLOAT_EQ(v2.x, FLT_MAX);
    EXPECT_FLOAT_EQ(v2.y, 0);
}

TEST(MathTransform, ParseOrderAndAutoFactors) {
    ZS_TRANSFORM3 t;
    // Eleven numbers are one too few, so the defaults stay: position 0 and scale 1.
    t.Parse("1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_FLOAT_EQ(t.posX, 0);
    EXPECT_FLOAT_EQ(t.scaleX, 1);
    // The twelve numbers are position, pivot, rotation and scale, three each: the fourth is pivotX
    // and the ninth rotZ.
    t.Parse("1 2 3 4 5 6 0.1 0.2 0.3 2 3 4");
    EXPECT_FLOAT_EQ(t.posY, 2);
    EXPECT_FLOAT_EQ(t.pivotX, 4);
    EXPECT_FLOAT_EQ(t.rotZ, 0.3f);
    EXPECT_FLOAT_EQ(t.scaleZ, 4);

    pugi::xml_document doc;
    doc.load_string("<pos auto_x='0.5' auto_y=''>10 20 0 0 0 0 0 0 0 1 1 1</pos>");
    ZS_TRANSFORM3_AUTO a;
    a.LoadFromXml(doc.child("pos"));
    // The factor replaces the number in the text: 0.5 of the 1024 wide game area is 512, not 10.
    EXPECT_FLOAT_EQ(a.posX, 512);
    EXPECT_FLOAT_EQ(a.posY, 0);  // a factor without text is 0
}

TEST(MathTransform, WorldFollowsTheParentChain) {
    ZS_TRANSFORM3 root;
    root.posX = 100, root.posY = 100;
    root.rotZ = kPi / 2;
    root.scaleX = root.scaleY = 2;
    ZS_TRANSFORM3 child;
    child.posX = 10;
    child.parent = &root;
    // The child's 10 is doubled to 20, turned a quarter to (0, 20) and moved by (100, 100), which
    // gives (100, 120). The grandchild below stands at 15 along the same line, so it lands at y
    // 130.
    ZS_TRANSFORM3 world = child.GetWorld();
    EXPECT_NEAR(world.posX, 100, 1e-4);
    EXPECT_NEAR(world.posY, 120, 1e-4);
    EXPECT_FLOAT_EQ(world.scaleX, 2);
    EXPECT_EQ(world.parent, &root);

    ZS_TRANSFORM3 grandchild;
    grandchild.posX = 5;
    grandchild.parent = &child;
    EXPECT_NEAR(grandchild.GetWorld().posY, 130, 1e-4);

    // Inverse: the world position maps to the pivot.
    child.pivotX = 3;
    // The point is changed in place, so the world position is copied first. Undoing the child's
    // transform leads back to its pivot (3, 0).
    float x = world.posX, y = world.posY;
    InverseTransformPoint(x, y, child);
    EXPECT_NEAR(x, 3, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
}

TEST(MathMatrix, FromTransformAppliesPivotScaleRotationPosition) {
    ZS_TRANSFORM3 t;
    t.pivotX = 1;
    t.scaleX = t.scaleY = 2;
    t.rotZ = kPi / 2;
    t.posX = 10, t.posY = 20;
    ZS_MATRIX4 m;
    m.FromTransform(t);
    float x, y, z, w;
    m.TransformPoint(2, 0, 0, x, y, z, w);  // (2-1)*2 = (2,0), turned to (0,2), moved
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, 22, 1e-5);
    EXPECT_FLOAT_EQ(w, 1);

    ZS_MATRIX4 a = ZS_MATRIX4::Translation(1, 0, 0), result;
    // The point 1 is scaled to 3 and then moved to 4; the other order would give 6.
    a.Multiply(result, ZS_MATRIX4::Scaling(3, 3, 3));  // other x this: scale, then move
    result.TransformPoint(1, 0, 0, x, y, z, w);
    EXPECT_FLOAT_EQ(x, 4);
}

TEST(MathMatrix, CameraAndPerspectiveMakeOnePixelPerUnit) {
    ZS_CAMERA camera(1024, 768);
    const ZS_MATRIX4 proj =
        ZS_MATRIX4::PerspectiveFovLH(kCameraFieldOfView, 1024.0f / 768.0f, 0.1f, 0.0f);
    // The device's view turns y and z, so screen y grows downwards in front of the camera.
    const ZS_MATRIX4 flip = ZS_MATRIX4::YawPitchRoll(kPi, 0, kPi);
    const ZS_MATRIX4 viewProj = ZS_MATRIX4::Product(ZS_MATRIX4::Product(camera.view, flip), proj);
    auto toScreen = [&](float px, float py, float& sx, float& sy) {
        float x, y, z, w;
        viewProj.TransformPoint(px, py, 0, x, y, z, w);
        // After the division by w both axes run from -1 to 1. Half the screen size scales them to
        // pixels, and y is flipped because it grows downwards on the screen.
        sx = (x / w + 1) * 512;
        sy = (1 - y / w) * 384;
        EXPECT_GT(z / w, 0);
        EXPECT_LT(z / w, 1);
    };
    float sx, sy;
    toScreen(512, 384, sx, sy);
    EXPECT_NEAR(sx, 512, 1e-2);
    EXPECT_NEAR(sy, 384, 1e-2);
    toScreen(0, 0, sx, sy);
    EXPECT_NEAR(sx, 0, 1e-2);
    EXPECT_NEAR(sy, 0, 1e-2);
    toScreen(1024, 768, sx, sy);
    EXPECT_NEAR(sx, 1024, 1e-2);

    // Depth 0..1 maps to GL's -1..1.
    float x, y, z, w;
    ZS_MATRIX4::DepthToGl().TransformPoint(0, 0, 0.5f, x, y, z, w);
    EXPECT_FLOAT_EQ(z, 0);
}

TEST(MathMatrix, LetterboxKeepsTheGameAspect) {
    // The smaller ratio wins: 1080 / 768 = 1.40625 against 1920 / 1024 = 1.875. The picture is
    // then 1440 wide, and the 480 left over split into two bars of 240.
    const LetterboxGeometry box = ComputeLetterbox(1024, 768, 1920, 1080);
    EXPECT_FLOAT_EQ(box.scale, 1.40625f);
    EXPECT_FLOAT_EQ(box.offsetX, 240);
    EXPECT_FLOAT_EQ(box.offsetY, 0);
    // Client (1680, 1080) is game (1024, 768).
    EXPECT_FLOAT_EQ((1680 - box.offsetX) / box.scale, 1024);
    EXPECT_FLOAT_EQ((1080 - box.offsetY) / box.scale, 768);

    const ZS_MATRIX4 m = ZS_MATRIX4::Letterbox(1024, 768, 1920, 1080);
    float x, y, z, w;
    m.TransformPoint(1, 1, 0, x, y, z, w);  // the NDC corner lands at the game area's edge
    EXPECT_FLOAT_EQ(x, 1440.0f / 1920.0f);
    EXPECT_FLOAT_EQ(y, 1);
}

TEST(MathCurves, BezierAndAngles) {
    ZS_VECTOR3 out;
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so y is 0.375 + 0.375 = 0.75.
    CubicBezierPoint(out, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_FLOAT_EQ(out.y, 0.75f);
    CubicBezierPoint(out, {0.1f, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2.3f, 0, 0}, 1.0f);
    // Compared exactly, not nearly: a curve that has run to its end must give the end point
    // itself, without rounding error.
    EXPECT_EQ(out.x, 2.3f);

    struct Case {
        ZS_VECTOR2 a, b;
        float angle;
    };
    // Angles run from a to b in one sense, above 0 and up to 2pi, so (0, -1) is three quarters of
    // a turn from (1, 0). Equal directions give the full 2pi and not 0, and a zero vector is
    // treated the same way.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},
        {{1, 0}, {0, -1}, 3 * kPi / 2},
        {{1, 0}, {2, 0}, 2 * kPi},
        {{0, 0}, {2, 0}, 2 * kPi},
        {{1, 0}, {-3, 0}, kPi},
        {{1, 0}, {1, 0.01f}, 0.0099996667f},
        {{1, 0}, {1, -0.01f}, 2 * kPi - 0.0099996667f},
        // A vector and its scaled copy: in float the cosine rounds past 1 (acos would be NaN),
        // or the cross product comes out slightly positive (the angle would be 0, or 0.0005
        // where the cosine rounds below 1). Each is the same direction: 2pi.
        {{2.1f, 5.0f}, {8.4f, 20.0f}, 2 * kPi},
        {{0.6f, 2.7f}, {1.80000007f, 8.10000038f}, 2 * kPi},
        {{4.6f, 3.9f}, {27.5999985f, 23.4000015f}, 2 * kPi},
        {{0.2f, 0.9f}, {1.0f, 4.5f}, 2 * kPi},
        {{0.2f, 0.9f}, {-1.0f, -4.5f}, kPi},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AngleBetween(c.a, c.b), c.angle)
            << c.a.x << " " << c.a.y << " / " << c.b.x << " " << c.b.y;
    }
}
