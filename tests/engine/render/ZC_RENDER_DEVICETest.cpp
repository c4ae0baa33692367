/*
 * Drives ZC_RENDER_DEVICE on a recording backend and checks what reaches that backend. Quads go
 * into a batch first and turn up as recorded draws when something flushes it: a changed state or
 * texture, a full buffer, points, a destroyed texture or EndFrame. Points skip the batch and go
 * out in blocks through a ring. The rest covers frames, lost devices, display modes and textures
 * made or destroyed on other threads. The fixture keeps a raw pointer to the backend its device
 * owns, so a test calls the device and then reads the record. The restore counter and callback
 * slot are global and set up afresh for each fixture test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "engine/render/ZC_WINDOW.h"
#include "tests/support/RecordingBackend.h"

using namespace ZAR;

namespace {

using RS = ZS_RENDER_STATE;
using Backend = RecordingBackend;
// The primitive is a number rather than a flag, so it has to be shifted into its field before it
// is combined with other bits.
constexpr uint32_t kTriangles = RS::kTriangleList << RS::kPrimitiveShift;
// Leaves kFirstCamera and the filter, additive and address bits clear, so a test can set one of
// them and get a state that differs in that alone.
constexpr uint32_t kQuadState = RS::kBlendOn | RS::kTextured | kTriangles;
// Two triangles that share the edge from corner 0 to corner 2, for corners in the order
// QuadVertices writes them.
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Global because the callback is a plain function with no object to count in. SetUp makes it zero
// before Init, so a test body starts at 1.
int g_restored = 0;
intptr_t CountRestored(intptr_t) {
    return ++g_restored;
}

// Corners run from the smallest x and y along x, then along y: for x 1, y 2 and size 10, vertex 2
// is (11, 12). Fields not set here keep their value-initialised contents.
std::vector<ZS_VERTEX> QuadVertices(float x, float y, float size = 10.0f) {
    std::vector<ZS_VERTEX> v(4);
    const float xs[4] = {x, x + size, x + size, x};
    const float ys[4] = {y, y, y + size, y + size};
    for (int i = 0; i < 4; ++i) v[i].x = xs[i], v[i].y = ys[i], v[i].color = 0xffffffff;
    return v;
}

// Ownership of the backend moves into the device, so the raw pointer is good only while the device
// lives. Tests that need a window or a failing backend build a second device of their own.
class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_restored = 0;
        // The slot has to be filled before Init, because the reset inside Init already calls it.
        g_EngineCallbacks.slots[kSlotDeviceRestored] = CreateCallback(CountRestored);
        auto owned = std::make_unique<Backend>();
        // Taken before the move, which leaves `owned` empty.
        backend = owned.get();
        device = std::make_unique<ZC_RENDER_DEVICE>(std::move(owned));
        // A fatal failure in SetUp skips the test body, so tests may use the device without
        // checking it again.
        ASSERT_EQ(device->Init(0.1f, 0.0f, nullptr), 1);
        texture = device->CreateTexture(4, 4);
        other = device->CreateTexture(4, 4);
        // Drops the draws recorded so far. The device count, the live textures and the current
        // state survive, and the first test reads them.
        backend->ClearRecord();
    }
    void TearDown() override {
        // The device goes first, so the callback slot outlives it.
        device.reset();
        delete g_EngineCallbacks.slots[kSlotDeviceRestored];
        g_EngineCallbacks.slots[kSlotDeviceRestored] = nullptr;
    }
    // The vertices die when this returns, while the draw may be recorded much later at EndFrame.
    // The tests therefore rely on DrawVertices copying them into the batch.
    void Quad(float x, float y, ZS_TEXTURE* tex, uint32_t state) {
        const auto v = QuadVertices(x, y);
        device->DrawVertices(v.data(), tex, state, 4, kQuadIndices, 6);
    }

    Backend* backend = nullptr;
    std::unique_ptr<ZC_RENDER_DEVICE> device;
    ZS_TEXTURE* texture = nullptr;
    ZS_TEXTURE* other = nullptr;
};

// Checks what the Init call in SetUp left behind, so the body makes no call that changes the
// device.
TEST_F(RenderDeviceTest, InitMakesTheDeviceAndATransparentDefaultTexture) {
    EXPECT_EQ(backend->createDeviceCount, 1);
    EXPECT_EQ(g_restored, 1);  // the first reset restores too
    // The lost-device test expects this same word again after a reset.
    EXPECT_EQ(device->CurrentState(), 0x20002u);
    EXPECT_TRUE(backend->state.blending);
    ZS_TEXTURE* def = device->DefaultTexture();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->width, 16);
    EXPECT_EQ(def->height, 16);
    // Asserted before the lookup below, because operator[] on a map would add an empty entry for
    // an unknown handle and the loop would then check nothing.
    ASSERT_EQ(backend->textures.count(def->handle), 1u);
    for (uint8_t byte : backend->textures[def->handle].rgba) ASSERT_EQ(byte, 0);
}

TEST_F(RenderDeviceTest, InitFailsWithoutADevice) {
    auto owned = std::make_unique<Backend>();
    // Set while the backend is still held here; after the next line it belongs to the device.
    owned->failCreateDevice = true;
    ZC_RENDER_DEVICE failing(std::move(owned));
    EXPECT_EQ(failing.Init(0.1f, 0.0f, nullptr), -1);
    EXPECT_FALSE(failing.LastError().empty());
    EXPECT_EQ(failing.BeginFrame(), -1);  // frames never begin
}

TEST_F(RenderDeviceTest, TwoQuadsOfOneStateAreOneIndexedDraw) {
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(0, 0, texture, kQuadState);
    Quad(20, 0, texture, kQuadState | 0xfff80000u);  // bits 19 to 31 do not count
    // A draw call alone sends nothing, which is what lets the second quad join the first.
    EXPECT_TRUE(backend->draws.empty());
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 1u);
    const auto& draw = backend->draws[0];
    EXPECT_EQ(draw.primitive, RenderBackend::Primitive::kTriangles);
    EXPECT_EQ(draw.vertexCount, 8);
    EXPECT_EQ(draw.primitiveCount, 4);
    // The second quad's indices are raised by the 4 vertices already in the batch: 0, 1, 2, 0, 2,
    // 3 become 4, 5, 6, 4, 6, 7. Twelve indices make the 4 triangles checked above.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(draw.state.texture, texture->handle);
    EXPECT_EQ(backend->presentCount, 1);
}

// The first quad is the same in each case and the second differs from it in one respect at most.
// Two draws mean that the difference ended the batch, one draw that it was ignored.
TEST_F(RenderDeviceTest, ATextureOrStateChangeFlushes) {
    struct Case {
        const char* name;
        bool otherTexture;
        uint32_t secondState;
        size_t draws;
    };
    for (const Case& c : {Case{"same", false, kQuadState, 1}, Case{"texture", true, kQuadState, 2},
                          Case{"additive", false, kQuadState | RS::kAdditive, 2},
                          Case{"filter", false, kQuadState | (2u << RS::kFilterShift), 2},
                          Case{"camera", false, kQuadState | RS::kFirstCamera, 2},
                          Case{"wrap", false, kQuadState | RS::kAddressMask, 2},
                          Case{"antialias (bit 18)", false, kQuadState | RS::kAntialias, 1}}) {
        // The cases share one device, so the record is emptied or the counts would add up.
        backend->ClearRecord();
        ASSERT_EQ(device->BeginFrame(), 1);
        Quad(0, 0, texture, kQuadState);
        Quad(20, 0, c.otherTexture ? other : texture, c.secondState);
        device->EndFrame();
        EXPECT_EQ(backend->draws.size(), c.draws) << c.name;
    }
}

// On and off are separate bits, so one is cleared when the other is set. The on state in the
// middle shows that blending off does not stick once it has been applied.
TEST_F(RenderDeviceTest, BlendOffThenBlendOnTurnsBlendingBackOn) {
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(0, 0, texture, (kQuadState & ~RS::kBlendOn) | RS::kBlendOff);
    Quad(0, 0, texture, kQuadState);
    Quad(0, 0, texture, (kQuadState & ~RS::kBlendOn) | RS::kBlendOff);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 3u);
    EXPECT_FALSE(backend->draws[0].state.blending);
    EXPECT_TRUE(backend->draws[1].state.blending);
    EXPECT_FALSE(backend->draws[2].state.blending);
}

// When both bits are set, off wins. The word is the same for both quads, so the second joins the
// first batch and does not switch blending back on.
TEST_F(RenderDeviceTest, BothBlendBitsDrawAlikeEveryTime) {
    const uint32_t both = kQuadState | RS::kBlendOff;
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(0, 0, texture, both);
    Quad(0, 0, texture, both);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 1u);  // one state: one batch, blending off
    EXPECT_FALSE(backend->draws[0].state.blending);
}

TEST_F(RenderDeviceTest, FilterBitsPickTheFilter) {
    using F = RenderBackend::Filter;
    // Applies a state word with this filter number and returns what the backend was left with.
    // Nothing is reset between calls, so the order of the checks below matters.
    auto filterFor = [&](uint32_t value) {
        device->ApplyRenderState(kQuadState | (value << RS::kFilterShift));
        return backend->state.filter;
    };
    EXPECT_EQ(filterFor(2), F::kLinear);
    // Follows a check that set linear, so an unchanged filter reads as kLinear here.
    EXPECT_EQ(filterFor(7), F::kLinear);  // 4 to 15 leave it
    EXPECT_EQ(filterFor(1), F::kPoint);
    EXPECT_EQ(filterFor(3), F::kAnisotropic);
    // Turned off after Init, so the fallback must follow the backend's present answer and not one
    // remembered from the start.
    backend->anisotropy = false;
    // Moves the filter to point first, so the kLinear expected next has to come from value 3
    // itself.
    EXPECT_EQ(filterFor(0), F::kPoint);
    EXPECT_EQ(filterFor(3), F::kLinear);
}

// Six indices count as six primitives for values 0 and 3, as three pairs for 1 and as two triples
// for 2. Value 5 yields no primitives, and then no draw reaches the backend.
TEST_F(RenderDeviceTest, ThePrimitiveComesFromBits12To14) {
    struct Case {
        uint32_t primitive;
        int indices;
        int primitives;
        size_t draws;
    };
    for (const Case& c : {Case{0, 6, 6, 1}, Case{1, 6, 3, 1}, Case{2, 6, 2, 1}, Case{3, 6, 6, 1},
                          Case{5, 6, 0, 0}}) {
        backend->ClearRecord();
        ASSERT_EQ(device->BeginFrame(), 1);
        Quad(0, 0, texture, RS::kBlendOn | (c.primitive << RS::kPrimitiveShift));
        device->EndFrame();
        ASSERT_EQ(backend->draws.size(), c.draws) << c.primitive;
        // With value 5 there is no first draw to read.
        if (c.draws) {
            EXPECT_EQ(backend->draws[0].primitiveCount, c.primitives) << c.primitive;
        }
        // Value 5 comes right after 3, so this also shows that point sprites are switched off
        // again when nothing is drawn.
        EXPECT_EQ(backend->state.pointSprites, c.primitive == 3);
    }
}

// Reads the recorded vertices rather than the backend's transform. Vertex 0 at (1, 2) moves by
// (100, 50) to (101, 52), and vertex 2 has x 1 + 10 + 100 = 111.
TEST_F(RenderDeviceTest, VerticesAreMovedByTheWorldMatrixOnTheProcessor) {
    device->worldMatrix = ZS_MATRIX4::Translation(100, 50, 0);
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(1, 2, texture, kQuadState);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_FLOAT_EQ(backend->draws[0].vertices[0].x, 101.0f);
    EXPECT_FLOAT_EQ(backend->draws[0].vertices[0].y, 52.0f);
    EXPECT_FLOAT_EQ(backend->draws[0].vertices[2].x, 111.0f);
}

TEST_F(RenderDeviceTest, AFullBatchFlushesAndAnOversizedDrawIsSplit) {
    // 3000 quads in one draw: 12000 vertices, more than the 8192 the buffer holds.
    const int quads = 3000;
    std::vector<ZS_VERTEX> vertices;
    std::vector<uint16_t> indices;
    for (int q = 0; q < quads; ++q) {
        const auto v = QuadVertices(float(q % 100), float(q / 100));
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    ASSERT_EQ(device->BeginFrame(), 1);
    // 16-bit indices cannot name vertex 12000 directly, so the draw comes without indices
    // as a triangle list of 12000 vertices: 4000 triangles.
    device->DrawVertices(vertices.data(), texture, kQuadState, int(vertices.size()), nullptr, 0);
    device->EndFrame();
    int triangles = 0;
    for (const auto& draw : backend->draws) {
        // The pieces may be cut anywhere that suits the device, so the limits are checked for each
        // one and the triangles are added up.
        EXPECT_LE(draw.vertexCount, ZC_RENDER_DEVICE::kVertexCapacity);
        EXPECT_LE(draw.indexCount, ZC_RENDER_DEVICE::kIndexCapacity);
        triangles += draw.primitiveCount;
    }
    EXPECT_GE(backend->draws.size(), 2u);
    // The cuts must fall between triangles. A piece of 8192 vertices would hold 2730 triangles and
    // two spare vertices, and the total would fall short of 4000.
    EXPECT_EQ(triangles, 4000);

    // Many quads in many draws: the batch breaks before it would overflow.
    backend->ClearRecord();
    ASSERT_EQ(device->BeginFrame(), 1);
    // Each quad adds 4 vertices, so 2048 quads fill the 8192 places exactly and the next one
    // starts a second batch. The remaining 452 quads give its 1808 vertices.
    for (int q = 0; q < 2500; ++q) Quad(float(q), 0, texture, kQuadState);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[0].vertexCount, 8192);
    EXPECT_EQ(backend->draws[1].vertexCount, 10000 - 8192);
}

// Index 4 is one past the last of 4 vertices. The whole draw is refused, and the good quad after
// it comes out with its own 4 vertices, so nothing of the bad one stayed in the batch.
TEST_F(RenderDeviceTest, ADrawWithAnIndexPastItsVerticesIsDropped) {
    const auto v = QuadVertices(0, 0);
    const uint16_t bad[6] = {0, 1, 2, 0, 2, 4};
    ASSERT_EQ(device->BeginFrame(), 1);
    device->DrawVertices(v.data(), texture, kQuadState, 4, bad, 6);
    Quad(0, 0, texture, kQuadState);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].vertexCount, 4);
}

TEST_F(RenderDeviceTest, PointsAreDrawnInBlocksOf512FromARing) {
    std::vector<PointNode> points(1000);
    // DrawPoints gets no count: it follows `next` until null, so the last node has to end the
    // list.
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].vertex.x = float(i);
        points[i].next = i + 1 < points.size() ? &points[i + 1] : nullptr;
    }
    const uint32_t sprites =
        RS::kBlendOn | RS::kTextured | (RS::kPointSprites << RS::kPrimitiveShift);
    ASSERT_EQ(device->BeginFrame(), 1);
    // Points are moved by the world matrix too: each y of 0 is recorded as 7.
    device->worldMatrix = ZS_MATRIX4::Translation(0, 7, 0);
    device->DrawPoints(points.data(), texture, sprites);
    // Read before EndFrame, because points are sent at once instead of being batched. 1000 points
    // make one block of 512 and one of 488.
    ASSERT_EQ(backend->pointDraws.size(), 2u);
    EXPECT_EQ(backend->pointDraws[0].count, 512);
    EXPECT_EQ(backend->pointDraws[0].ringPosition, 0);
    // Discard goes with the block at ring position 0; the block placed after it at 512 is sent
    // without it.
    EXPECT_TRUE(backend->pointDraws[0].discard);
    EXPECT_EQ(backend->pointDraws[1].count, 488);
    EXPECT_EQ(backend->pointDraws[1].ringPosition, 512);
    EXPECT_FALSE(backend->pointDraws[1].discard);
    // The ring moves on by whole blocks: the 488 points still take 512 places, so the position is
    // 1024 and not 1000.
    EXPECT_EQ(device->PointRingPosition(), 1024);
    EXPECT_TRUE(backend->pointDraws[0].state.pointSprites);
    EXPECT_EQ(backend->pointDraws[0].state.texture, texture->handle);
    // The second block starts with the node after the first 512, whose x is its own index.
    EXPECT_FLOAT_EQ(backend->pointDraws[1].points[0].x, 512.0f);
    EXPECT_FLOAT_EQ(backend->pointDraws[1].points[0].y, 7.0f);

    // Three more lists of 1000 reach the end of the ring, which starts again at 0.
    for (int i = 0; i < 3; ++i) device->DrawPoints(points.data(), texture, sprites);
    // Four lists of 1024 places each. The position rests at the end and goes back to 0 only when
    // the next list is drawn.
    EXPECT_EQ(device->PointRingPosition(), 4096);
    backend->pointDraws.clear();
    // The last node has a null `next`, so this is a list of one point.
    device->DrawPoints(&points[999], texture, sprites);
    ASSERT_EQ(backend->pointDraws.size(), 1u);
    EXPECT_EQ(backend->pointDraws[0].ringPosition, 0);
    EXPECT_TRUE(backend->pointDraws[0].discard);
    device->EndFrame();
}

// The two quads are equal and would share a draw on their own. The points between them force the
// first one out, so there are two draws, and the second needs its texture bound again.
TEST_F(RenderDeviceTest, PointsFlushThePendingBatchAndTakeTheTexture) {
    PointNode point;
    const uint32_t sprites =
        RS::kBlendOn | RS::kTextured | (RS::kPointSprites << RS::kPrimitiveShift);
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(0, 0, texture, kQuadState);
    device->DrawPoints(&point, other, sprites);
    Quad(0, 0, texture, kQuadState);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[0].state.texture, texture->handle);
    // The first quad was flushed before the point state was applied, or it would carry the sprite
    // flag.
    EXPECT_FALSE(backend->draws[0].state.pointSprites);
    EXPECT_EQ(backend->draws[1].state.texture, texture->handle);  // bound again after the points
    EXPECT_EQ(backend->pointDraws[0].state.texture, other->handle);
}

// Walks one device through the results of BeginFrame and EndFrame. The steps build on each other:
// a call that wrongly left a frame open would make the next BeginFrame return -1.
TEST_F(RenderDeviceTest, FramesOpenOnceAndALostDeviceSkipsUntilItIsReset) {
    EXPECT_EQ(device->EndFrame(), -1);
    ASSERT_EQ(device->BeginFrame(), 1);
    EXPECT_EQ(device->BeginFrame(), -1);
    EXPECT_EQ(device->EndFrame(), 0);

    backend->status = RenderBackend::DeviceStatus::kLost;
    EXPECT_EQ(device->BeginFrame(), -1);
    EXPECT_EQ(device->BeginFrame(), -1);
    // While the device is merely lost no reset is tried, so the count is still the one from Init.
    EXPECT_EQ(g_restored, 1);
    backend->status = RenderBackend::DeviceStatus::kNeedsReset;
    const int resets = backend->resetCount;
    // Reports that this call reset the device. It opens no frame, which is why BeginFrame can
    // succeed below without an EndFrame in between.
    EXPECT_EQ(device->BeginFrame(), -110);
    EXPECT_EQ(backend->resetCount, resets + 1);
    EXPECT_EQ(g_restored, 2);
    backend->status = RenderBackend::DeviceStatus::kOk;
    EXPECT_EQ(device->BeginFrame(), 1);
    EXPECT_EQ(device->CurrentState(), 0x20002u);
    device->EndFrame();

    backend->failClear = true;
    EXPECT_EQ(device->BeginFrame(), -1);
    backend->failClear = false;
    backend->failBeginScene = true;
    // A failed scene start gives 0 where a failed clear gives -1. Getting 0 here also shows that
    // the failed clear left no frame open.
    EXPECT_EQ(device->BeginFrame(), 0);
}

// The state word and the current camera have to change together at a reset. If the word alone
// changed, a first-camera draw would find its bit already set and keep the second camera's
// transform.
TEST_F(RenderDeviceTest, AResetMakesTheFirstCameraCurrentWithItsStateWord) {
    ZC_WINDOW window(1024, 768);
    window.desktopWidth = 1920;
    window.desktopHeight = 1080;
    auto owned = std::make_unique<Backend>();
    Backend* b = owned.get();
    ZC_RENDER_DEVICE dev(std::move(owned));
    ASSERT_EQ(dev.Init(0.1f, 0.0f, &window), 1);
    ZS_TEXTURE* tex = dev.CreateTexture(4, 4);
    const auto v = QuadVertices(0, 0);
    ASSERT_EQ(dev.BeginFrame(), 1);
    dev.DrawVertices(v.data(), tex, kQuadState, 4, kQuadIndices, 6);  // second camera
    dev.EndFrame();
    // The quad's state lacks kFirstCamera, so drawing it switched cameras. Without this step the
    // reset would have nothing to undo.
    EXPECT_EQ(dev.CurrentCamera(), &dev.SecondCamera());

    dev.SetDisplayMode(1024, 768, true, true);  // resets: the word says first camera
    EXPECT_EQ(dev.CurrentState(), ZC_RENDER_DEVICE::kResetState);
    EXPECT_EQ(dev.CurrentCamera(), &dev.FirstCamera());
    dev.SecondCamera().view = ZS_MATRIX4::Translation(300, 0, 0);  // the cameras now differ
    b->ClearRecord();
    ASSERT_EQ(dev.BeginFrame(), 1);
    dev.DrawVertices(v.data(), tex, kQuadState | RS::kFirstCamera, 4, kQuadIndices, 6);
    dev.EndFrame();
    ASSERT_EQ(b->draws.size(), 1u);
    // Camera view first, then the fixed view matrix, then the projection.
    const ZS_MATRIX4 expected = ZS_MATRIX4::Product(
        ZS_MATRIX4::Product(dev.FirstCamera().view, ZC_RENDER_DEVICE::ViewMatrix()),
        dev.ProjectionMatrix());
    // Compared byte for byte, so the expected matrix has to be built from the same products in the
    // same order; rounding differs if they are grouped another way.
    EXPECT_EQ(std::memcmp(&b->draws[0].state.transform, &expected, sizeof expected), 0);
}

TEST_F(RenderDeviceTest, FullScreenLetterboxScalesTheProjection) {
    ZC_WINDOW window(1024, 768);
    window.desktopWidth = 1920;
    window.desktopHeight = 1080;
    auto owned = std::make_unique<Backend>();
    Backend* b = owned.get();
    ZC_RENDER_DEVICE full(std::move(owned));
    ASSERT_EQ(full.Init(0.1f, 0.0f, &window), 1);
    // Init resets as well, so the count is compared with this starting value.
    const int resets = b->resetCount;
    full.SetDisplayMode(1024, 768, true, true);
    EXPECT_EQ(b->resetCount, resets + 1);
    full.SetDisplayMode(1024, 768, true, true);  // unchanged: nothing
    EXPECT_EQ(b->resetCount, resets + 1);
    EXPECT_EQ(full.OutputWidth(), 1920);
    EXPECT_EQ(b->outputWidth, 1920);
    // The height limits the scale: 1080 / 768 = 1.40625, against 1920 / 1024 = 1.875. The picture
    // is 1024 * 1.40625 = 1440 wide, and 1440 / 1920 = 0.75 of the output.
    EXPECT_FLOAT_EQ(full.LetterboxMatrix().m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(full.LetterboxMatrix().m[1][1], 1.0f);

    // The game corners land on the edges of the centred 1440 by 1080 area.
    auto project = [&](float x, float y, float& nx, float& ny) {
        // Runs a game point through the backend's current transform and divides by w, giving
        // coordinates from -1 to 1 across the whole output.
        float cx, cy, cz, cw;
        b->state.transform.TransformPoint(x, y, 0, cx, cy, cz, cw);
        nx = cx / cw, ny = cy / cw;
    };
    float nx, ny;
    project(512, 384, nx, ny);
    EXPECT_NEAR(nx, 0.0f, 1e-4);
    EXPECT_NEAR(ny, 0.0f, 1e-4);
    project(0, 0, nx, ny);
    EXPECT_NEAR(nx, -0.75f, 1e-3);
    EXPECT_NEAR(ny, 1.0f, 1e-4);  // y grows downwards
    project(1024, 768, nx, ny);
    EXPECT_NEAR(nx, 0.75f, 1e-3);
    EXPECT_NEAR(ny, -1.0f, 1e-4);

    // Back in a window the scale is 1 again and the output takes the window's size, not the
    // desktop's.
    full.SetDisplayMode(1024, 768, false, true);
    EXPECT_FLOAT_EQ(full.LetterboxMatrix().m[0][0], 1.0f);
    EXPECT_EQ(full.OutputWidth(), 1024);
}

// Failed loads hand out the default texture itself, so one pointer may have many users. Destroying
// or releasing it is refused, and the device still owns it afterwards.
TEST_F(RenderDeviceTest, TheDefaultTextureStaysAndBadImagesGiveIt) {
    ZS_TEXTURE* def = device->DefaultTexture();
    EXPECT_FALSE(device->DestroyTexture(def));
    EXPECT_EQ(device->ReleaseTexture(def), -1);
    EXPECT_EQ(device->ReleaseTexture(nullptr), -1);
    EXPECT_TRUE(device->OwnsTexture(def));
    const char junk[] = "not an image";
    EXPECT_EQ(device->LoadTextureFromMemory(junk, sizeof junk), def);
    EXPECT_EQ(device->LoadTextureFromMemory(nullptr, 0), def);
    EXPECT_EQ(device->LoadTextureFromFile(""), def);
    EXPECT_EQ(device->LoadTextureFromFile("/nonexistent/image.png"), def);
    // Sizes that are not positive give null, unlike a failed load, which gives the default
    // texture.
    EXPECT_EQ(device->CreateTexture(0, 16), nullptr);
    EXPECT_EQ(device->CreateTexture(16, -1), nullptr);

    // The one release is enough to remove the texture; the two calls after it report a texture the
    // device no longer has.
    EXPECT_EQ(device->ReleaseTexture(texture), 1);
    EXPECT_FALSE(device->DestroyTexture(texture));  // already gone
    EXPECT_EQ(device->ReleaseTexture(texture), -1);
}

TEST_F(RenderDeviceTest, TexturesFromOtherThreadsWaitForTheMainThread) {
    ZS_TEXTURE* made = nullptr;
    // Joined at once, so nothing runs in parallel; what counts is that the call comes from another
    // thread.
    std::thread([&] {
        made = device->CreateTextureFromPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    }).join();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 2);
    // The record exists with its size, but handle 0 marks it as not uploaded yet. BeginFrame
    // uploads it below.
    EXPECT_EQ(made->handle, 0u);
    const size_t live = backend->textures.size();
    ASSERT_EQ(device->BeginFrame(), 1);
    ASSERT_NE(made->handle, 0u);
    EXPECT_EQ(backend->textures.size(), live + 1);
    EXPECT_EQ(backend->textures[made->handle].rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    device->EndFrame();

    // Copied now, because `made` must not be read once it has been destroyed.
    const uint32_t handle = made->handle;
    std::thread([&] { EXPECT_TRUE(device->DestroyTexture(made)); }).join();
    EXPECT_EQ(backend->textures.count(handle), 1u);  // freed on the main thread only
    device->ProcessTextureRequests();
    EXPECT_EQ(backend->textures.count(handle), 0u);

    // Made and destroyed before any upload: nothing reaches the backend.
    std::thread([&] {
        ZS_TEXTURE* t = device->CreateTexture(8, 8);
        EXPECT_TRUE(device->DestroyTexture(t));
    }).join();
    device->ProcessTextureRequests();
    // `live` was counted before the first upload, so both textures made in this test must be gone
    // or must not have arrived.
    EXPECT_EQ(backend->textures.size(), live);
}

TEST_F(RenderDeviceTest, ATextureMadeBeforeItsFirstBindIsUploadedThen) {
    ZS_TEXTURE* made = nullptr;
    std::thread([&] { made = device->CreateTexture(2, 2); }).join();
    ASSERT_EQ(made->handle, 0u);
    Quad(0, 0, made, kQuadState);  // outside a frame: the bind uploads it
    // Neither BeginFrame nor ProcessTextureRequests has run since the texture was made, so the
    // handle comes from the draw call itself.
    EXPECT_NE(made->handle, 0u);
}

TEST_F(RenderDeviceTest, DestroyingATextureFlushesTheBatchThatUsesIt) {
    ASSERT_EQ(device->BeginFrame(), 1);
    Quad(0, 0, texture, kQuadState);
    Quad(20, 0, texture, kQuadState);
    // Kept for the checks below, since the texture record is gone after DestroyTexture.
    const uint32_t handle = texture->handle;
    ASSERT_TRUE(backend->draws.empty()) << "still batched";
    EXPECT_TRUE(device->DestroyTexture(texture));
    // Drawn while the texture still existed, not later through a freed handle.
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].state.texture, handle);
    EXPECT_EQ(backend->draws[0].vertexCount, 8);
    EXPECT_EQ(backend->textures.count(handle), 0u);
    Quad(0, 0, other, kQuadState);
    device->EndFrame();
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[1].state.texture, other->handle);
}

// TearDown destroys the device afterwards, so this also covers destruction after an explicit
// Destroy.
TEST_F(RenderDeviceTest, DestroyForgetsEveryTexture) {
    device->Destroy();
    EXPECT_EQ(device->DefaultTexture(), nullptr);
    EXPECT_EQ(device->TextureCount(), 0u);
    EXPECT_EQ(device->BeginFrame(), -1);
    Quad(0, 0, nullptr, kQuadState);  // harmless
}

TEST(VertexRecords, HaveTheirSizesAndSetVertexColorWritesEach) {
    EXPECT_EQ(sizeof(ZS_VERTEX), 36u);
    EXPECT_EQ(sizeof(ZS_POINT_VERTEX), 20u);
    std::vector<ZS_VERTEX> v(5);
    // Colours 4 of the 5 vertices. The fifth keeps its 0, which shows that the count is respected.
    SetVertexColor(v.data(), 4, 0x80112233);
    EXPECT_EQ(v[3].color, 0x80112233u);
    EXPECT_EQ(v[4].color, 0u);
}

}  // namespace
