/*
 * Checks which points fall inside a rectangle or circle that is placed by a transform. The tests
 * build a transform and an area on it, then pass lists of points with the expected answer to one
 * helper. Borders count as outside, so the points are chosen on an edge and just beside it.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/gui/ZS_HIT_AREA.h"
#include "engine/math/Transform.h"

using namespace ZAR;

namespace {

struct Point {
    float x, y;
    bool hit;
};

void ExpectHits(const ZS_HIT_AREA& area, std::initializer_list<Point> points) {
    // The expectation sits in a shared helper, so a failure would name only this line; the printed
    // coordinates tell which point of the list was wrong.
    for (const Point& p : points)
        EXPECT_EQ(HitTestArea(&area, p.x, p.y), p.hit) << "(" << p.x << ", " << p.y << ")";
}

// A 40 by 20 rectangle centred on (100, 100), as the widgets place their quads.
ZS_TRANSFORM3 Centred() {
    ZS_TRANSFORM3 t;
    t.posX = t.posY = 100.0f;
    // Half the width and half the height, so the rectangle's middle lies on the position: it spans
    // x 80 to 120 and y 90 to 110.
    t.pivotX = 20.0f;
    t.pivotY = 10.0f;
    return t;
}

}  // namespace

TEST(HitTestArea, RectangleEdgesAreOutside) {
    const ZS_TRANSFORM3 t = Centred();
    const ZS_HIT_AREA area = ZS_HIT_AREA::Rectangle(40.0f, 20.0f, &t);
    ExpectHits(area, {{100, 100, true},
                      {80, 100, false},
                      {80.5f, 100, true},
                      {120, 100, false},
                      {119.5f, 100, true},
                      {100, 90, false},
                      {100, 90.5f, true},
                      {100, 110, false},
                      {100, 115, false}});
    // Turned upright the bounding square no longer meets the sides: the local test does.
    ZS_TRANSFORM3 upright = Centred();
    // The pivot has to change along with the size to keep the centre at (100, 100); the sides are
    // now at x 90 and 110, the top at y 80.
    upright.pivotX = 10.0f;
    upright.pivotY = 20.0f;
    const ZS_HIT_AREA tall = ZS_HIT_AREA::Rectangle(20.0f, 40.0f, &upright);
    ExpectHits(tall, {{90, 100, false},
                      {90.5f, 100, true},
                      {110, 100, false},
                      {100, 80, false},
                      {100, 80.5f, true}});
}

TEST(HitTestArea, RectangleFollowsRotationScaleAndParents) {
    ZS_TRANSFORM3 parent;
    parent.posX = 60.0f;
    ZS_TRANSFORM3 t = Centred();
    t.posX = 40.0f;  // at 100 through the parent
    t.parent = &parent;
    // After the quarter turn the reach is 20 up and down but 10 sideways, so (100, 115) is inside
    // and (115, 100) is not.
    t.rotZ = std::numbers::pi_v<float> / 2.0f;  // the long side now runs down
    const ZS_HIT_AREA area = ZS_HIT_AREA::Rectangle(40.0f, 20.0f, &t);
    ExpectHits(area, {{100, 115, true}, {115, 100, false}, {100, 85, true}, {100, 121, false}});

    // Scale 2 doubles the box, pivot and all.
    ZS_TRANSFORM3 scaled = Centred();
    scaled.scaleX = scaled.scaleY = 2.0f;
    const ZS_HIT_AREA big = ZS_HIT_AREA::Rectangle(40.0f, 20.0f, &scaled);
    ExpectHits(big, {{61, 100, false}, {139, 100, false}, {100, 81, false}, {100, 100, true}});
}

TEST(HitTestArea, CircleIgnoresScaleAndPivot) {
    ZS_TRANSFORM3 t;
    t.posX = t.posY = 100.0f;
    t.scaleX = t.scaleY = 3.0f;
    t.pivotX = t.pivotY = 50.0f;
    // A scaled radius would be 30 and take in (110, 100). The distance alone decides: (107, 107)
    // is about 9.9 away and hits, (108, 108) is about 11.3 away and misses.
    const ZS_HIT_AREA area = ZS_HIT_AREA::Circle(10.0f, &t);
    ExpectHits(area, {{100, 100, true},
                      {109, 100, true},
                      {110, 100, false},
                      {107, 107, true},
                      {108, 108, false},
                      {60, 60, false}});
}

TEST(HitTestArea, NoAreaNoTransformOrAnotherKindNeverHits) {
    const ZS_TRANSFORM3 t = Centred();
    ZS_HIT_AREA area = ZS_HIT_AREA::Rectangle(40.0f, 20.0f, &t);
    EXPECT_FALSE(HitTestArea(nullptr, 100, 100));
    area.kind = 3;
    EXPECT_FALSE(HitTestArea(&area, 100, 100));
    // The kind is made valid again so that the null transform is the only possible reason for the
    // miss.
    area.kind = ZS_HIT_AREA::kRectangle;
    area.transform = nullptr;
    EXPECT_FALSE(HitTestArea(&area, 100, 100));
}
