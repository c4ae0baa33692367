/*
 * Checks the four-vertex quad: how binding a texture sets its positions, colours and coordinates,
 * how frames and sizes rewrite those coordinates, and who owns the transform. Most tests use a
 * plain ZS_TEXTURE with just a width and height and read the vertices directly, with no device
 * involved. The last test draws through a RecordingDevice and examines the transformed vertices of
 * the resulting calls. Binding comes first in these tests, because it gives the quad its texture,
 * its rectangle and, when none is passed, a transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/ZS_QUAD.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/RecordingDevice.h"

using namespace ZAR;

namespace {

struct UV {
    float u, v;
};

// Vertices run upper left, upper right, lower right, lower left, and the expected pairs must be
// listed in that order. The array reference makes the compiler insist on exactly four.
void ExpectUVs(const ZS_QUAD& quad, const UV (&expected)[4]) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.vertices[i].u, expected[i].u) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].v, expected[i].v) << "vertex " << i;
    }
}

// Sizes are enough for the coordinate arithmetic. The quad keeps a pointer to the texture, so the
// caller's variable has to live as long as the quad uses it.
ZS_TEXTURE MakeTexture(int w, int h) {
    ZS_TEXTURE t;
    t.width = w;
    t.height = h;
    return t;
}

}  // namespace

TEST(Quad, ConstructedEmptyWithSharedIndicesAndZeroVertices) {
    ZS_QUAD quad;
    ASSERT_TRUE(quad.HasVertices());
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.indexCount, 6);
    // The pointers themselves are compared: the six indices, two triangles over four vertices,
    // come from one common table and not from a copy per quad.
    EXPECT_EQ(quad.indices, ZC_MESH::kQuadIndices);
    EXPECT_EQ(quad.renderState, 0x2432u);
    EXPECT_EQ(quad.vertices[2].color, 0u);
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.u1, 1.0f);
    EXPECT_EQ(quad.SetTexture(nullptr), -1);
    EXPECT_EQ(quad.transform, nullptr);  // a failed bind changes nothing
}

TEST(Quad, BindingSetsGeometryColourAndRotatedCoordinates) {
    ZS_TEXTURE texture = MakeTexture(64, 32);
    ZS_QUAD quad(&texture, nullptr);
    EXPECT_EQ(quad.vertices[2].x, 64.0f);
    EXPECT_EQ(quad.vertices[2].y, 32.0f);
    EXPECT_EQ(quad.vertices[3].x, 0.0f);
    EXPECT_EQ(quad.vertices[0].color, 0xFFFFFFFFu);
    ExpectUVs(quad, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});

    // Rotation hands each vertex the corner its predecessor would have had: vertex 0 gets the
    // lower left (0.25, 1.0), vertex 1 the upper left (0.25, 0.5), and so on round.
    ASSERT_EQ(quad.SetTextureRect(&texture, 10, 20, 0.25f, 0.5f, 0.75f, 1.0f, true), 1);
    ExpectUVs(quad, {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}});
    // One column, frame 0 of a rotated quad is the bound rectangle again.
    quad.SelectFrame(1, 0);
    ExpectUVs(quad, {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}});
}

TEST(Quad, SelectFrameWalksColumnsThenRowsBelowTheRectangle) {
    ZS_TEXTURE texture = MakeTexture(128, 32);
    ZS_QUAD quad;
    quad.SetTextureRect(&texture, 32, 32, 0.0f, 0.0f, 1.0f, 0.25f, false);
    // Frame 5 of 4 columns is column 5 % 4 = 1 and row 5 / 4 = 1. A column is 1.0 / 4 = 0.25 wide
    // and a row is the rectangle's full height of 0.25.
    quad.SelectFrame(4, 5);  // column 1, second row
    ExpectUVs(quad, {{0.25f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.5f}});
    EXPECT_EQ(quad.vertices[1].x, 32.0f);  // positions untouched

    quad.SetTextureRect(&texture, 32, 32, 0.0f, 0.0f, 0.5f, 1.0f, true);
    // Half of the v range 0 to 1 belongs to each column, and column 0 takes 1.0 down to 0.5.
    quad.SelectFrame(2, 0);  // rotated: columns run along v from the v1 end
    ExpectUVs(quad, {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}});
    quad.SelectFrame(2, 3);  // second row: one rectangle further along u
    ExpectUVs(quad, {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}});
}

TEST(Quad, UpdateTexCoordsMapsOneTexelPerPixel) {
    ZS_TEXTURE texture = MakeTexture(128, 64);
    ZS_QUAD quad(&texture, nullptr);
    quad.SetQuadSize(64.9f, 64.0f);  // the width is truncated to 64
    quad.UpdateTexCoords();
    EXPECT_FLOAT_EQ(quad.vertices[1].u, 0.5f);
    EXPECT_FLOAT_EQ(quad.vertices[2].v, 1.0f);
    // Sizes beyond the texture give coordinates above 1, here 256 / 128 = 2, instead of being held
    // at the edge.
    quad.SetQuadSize(256.0f, 32.0f);
    quad.UpdateTexCoords();
    EXPECT_FLOAT_EQ(quad.vertices[1].u, 2.0f);
    EXPECT_FLOAT_EQ(quad.vertices[3].v, 0.5f);
    // UpdateTexCoords writes to the vertices alone, so a later SelectFrame still starts from the
    // bound rectangle.
    EXPECT_EQ(quad.u1, 1.0f);  // the stored rectangle stays

    quad.SetTextureRect(&texture, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f, true);
    // The fractions are 64 / 128 and 32 / 64. In a rotated quad the range along v is again
    // measured from the far end, 1.0 down to 0.5.
    quad.UpdateTexCoords();  // fx 0.5, fy 0.5
    ExpectUVs(quad, {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}});
}

TEST(Quad, UpdateTexCoordsTakesSizesPastTheIntRange) {
    ZS_TEXTURE texture = MakeTexture(128, 64);
    // Converting a float outside the int range to int is undefined in C++, so truncation has to
    // work without it. Huge values keep their size and sign, 64.5 still drops to 64, and a width
    // that is not a number counts as 0.
    struct Case {
        float w, h, u1, v1;
    } cases[] = {
        {1e30f, -1e30f, 1e30f / 128.0f, -1e30f / 64.0f},
        {3.0e9f, 64.5f, 3.0e9f / 128.0f, 1.0f},
        {std::nanf(""), 32.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ZS_QUAD quad(&texture, nullptr);
        quad.SetQuadSize(c.w, c.h);
        quad.UpdateTexCoords();
        EXPECT_FLOAT_EQ(quad.vertices[2].u, c.u1);
        EXPECT_FLOAT_EQ(quad.vertices[2].v, c.v1);
    }
}

TEST(Quad, HotSpotsPlaceThePivot) {
    ZS_TEXTURE texture = MakeTexture(40, 20);
    ZS_QUAD quad(&texture, nullptr);
    // A marker: placing the pivot must leave its z alone.
    quad.transform->pivotZ = 7.0f;
    const struct {
        int code;
        // The codes used here follow a grid of three by three, column code % 3 and row code / 3.
        // For 40 by 20 pixels, code 5 is the right end of the middle row, (40, 10), and the offset
        // (1, 2) makes it (41, 12).
        float x, y;
    } cases[] = {{0, 1, 2}, {4, 21, 12}, {5, 41, 12}, {8, 41, 22}, {6, 1, 22}};
    for (const auto& c : cases) {
        quad.SetHotSpot(1.0f, 2.0f, c.code);
        EXPECT_EQ(quad.transform->pivotX, c.x) << c.code;
        EXPECT_EQ(quad.transform->pivotY, c.y) << c.code;
        // AlignPivot is expected to give the same height as SetHotSpot for the same arguments.
        quad.AlignPivot(1.0f, 2.0f, c.code);
        EXPECT_EQ(quad.transform->pivotY, c.y) << c.code;
    }
    EXPECT_EQ(quad.transform->pivotZ, 7.0f);
}

TEST(Quad, TransformOwnershipFollowsTheBind) {
    ZS_TEXTURE texture = MakeTexture(8, 8);
    ZS_QUAD quad(&texture, nullptr);
    ASSERT_TRUE(quad.OwnsTransform());
    ZS_TRANSFORM3* own = quad.transform;
    own->posX = 5.0f;
    // Giving the quad the transform it already owns keeps it (and its placement).
    quad.SetTransform(own);
    EXPECT_TRUE(quad.OwnsTransform());
    EXPECT_EQ(quad.transform, own);
    EXPECT_EQ(quad.transform->posX, 5.0f);

    ZS_TRANSFORM3 outside;
    // From here on own must not be read, as the quad has replaced the transform it owned.
    quad.SetTexture(&texture, &outside);
    EXPECT_FALSE(quad.OwnsTransform());
    EXPECT_EQ(quad.transform, &outside);
    // The quad also stops pointing at the local variable outside, which is destroyed before the
    // quad is.
    quad.SetTransform(nullptr);  // a fresh one of its own
    EXPECT_TRUE(quad.OwnsTransform());
    EXPECT_EQ(quad.transform->scaleX, 1.0f);
}

TEST(Quad, AttachTextureTogglesTheTexturedBitOnly) {
    ZS_TEXTURE texture = MakeTexture(8, 8);
    ZS_QUAD quad(&texture, nullptr);
    // Coordinates unlike those of a fresh bind show below that AttachTexture, unlike SetTexture,
    // does not reset them.
    quad.SetQuadTexCoords(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(quad.AttachTexture(nullptr), 1);
    EXPECT_EQ(quad.renderState & 0x400u, 0u);
    EXPECT_EQ(quad.AttachTexture(&texture), 1);
    EXPECT_EQ(quad.renderState, 0x2432u);
    EXPECT_FLOAT_EQ(quad.vertices[2].u, 0.3f);
    quad.FreeVertices();
    // Without vertices there is nothing to attach to, and the call reports failure.
    EXPECT_EQ(quad.AttachTexture(&texture), -1);
}

TEST(QuadDraw, RegionAndDrawAtMakeOneCallAndRestoreTheTransform) {
    testkit::RecordingDevice recording;
    ZS_TEXTURE* texture = recording.Device().CreateTexture(64, 64);
    ZS_QUAD quad(texture, nullptr);
    ZS_TRANSFORM3& t = *quad.transform;
    // Every part gets a distinct value, so the checks after the draw can tell which were put back.
    t.posX = 3, t.posY = 4, t.posZ = 9;
    t.rotZ = 0.5f;
    t.scaleX = 2, t.scaleY = 3, t.scaleZ = 5;

    // The quad's own rotation of 0.5 takes no part in this draw: the corner differences of exactly
    // 128 hold only for an upright quad.
    const auto& draws = recording.Record([&] { ZC_MESH::DrawAt(quad, 100, 50, 0.0f, 2.0f, 0.0f); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertexCount, 4);
    EXPECT_EQ(draws[0].indexCount, 6);
    // Scale y 0 means scale x: the 64-pixel quad covers 128 by 128 from (100, 50).
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x - draws[0].vertices[0].x, 128.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y - draws[0].vertices[0].y, 128.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 100.0f);
    EXPECT_EQ(t.posX, 3.0f);
    // The z parts do not return to their earlier values: after the draw the position is 0 instead
    // of 9, and the scale 1 instead of 5.
    EXPECT_EQ(t.posZ, 0.0f);
    EXPECT_EQ(t.rotZ, 0.5f);
    EXPECT_EQ(t.scaleY, 3.0f);
    EXPECT_EQ(t.scaleZ, 1.0f);

    // Back to the identity, so that the region's corners can be read as plain screen positions: 10
    // + 8 = 18 and 20 + 4 = 24.
    t = ZS_TRANSFORM3{};
    const auto& region =
        recording.Record([&] { quad.DrawRegion(10, 20, 0.5f, 0.25f, 1.0f, 0.5f, 8, 4); });
    ASSERT_EQ(region.size(), 1u);
    EXPECT_FLOAT_EQ(region[0].vertices[0].x, 10.0f);
    EXPECT_FLOAT_EQ(region[0].vertices[2].x, 18.0f);
    EXPECT_FLOAT_EQ(region[0].vertices[2].y, 24.0f);
    EXPECT_FLOAT_EQ(region[0].vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(region[0].vertices[2].v, 0.5f);
}
