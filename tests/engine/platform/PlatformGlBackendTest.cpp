/*
 * Draws through the real render device and reads the finished frame back to compare pixels. A test
 * begins a frame with a clear colour, draws quads or points with a packed state word, and then
 * captures the frame; the fixture supplies the device and the window. DrawQuad is the common path
 * for quads, and the state word selects blending, texturing, addressing and the primitive type.
 * Pixels just outside a shape are probed as well as those inside, so a shift by one pixel shows
 * up.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/platform/PlatformGlBackend.h"
#include "engine/platform/PlatformImage.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/TestFiles.h"

using namespace ZAR;
using testkit::FrameImage;

namespace {

using RS = ZS_RENDER_STATE;
// The primitive type is a number in a field of the state word, so it has to be shifted into place,
// while the blend and texture values are combined as they are.
constexpr uint32_t kTriangles = RS::kTriangleList << RS::kPrimitiveShift;
constexpr uint32_t kQuadState = RS::kBlendOn | kTriangles;
constexpr uint32_t kTexturedQuad = kQuadState | RS::kTextured;
// Two triangles that share the diagonal from corner 0 to corner 2.
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Corners run from the top left through top right and bottom right to bottom left, the order
// kQuadIndices expects. A u1 or v1 above 1 runs past the edge of the texture, which the addressing
// test needs.
struct Quad {
    ZS_VERTEX v[4];
    Quad(float x, float y, float w, float h, uint32_t color, float u1 = 1.0f, float v1 = 1.0f) {
        const float xs[4] = {x, x + w, x + w, x};
        const float ys[4] = {y, y, y + h, y + h};
        const float us[4] = {0, u1, u1, 0};
        const float vs[4] = {0, 0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            v[i].x = xs[i], v[i].y = ys[i], v[i].color = color;
            v[i].u = us[i], v[i].v = vs[i];
        }
    }
};

void DrawQuad(const Quad& quad, ZS_TEXTURE* texture, uint32_t state) {
    g_RenderDevice->DrawVertices(quad.v, texture, state, 4, kQuadIndices, 6);
}

// Drops the alpha byte, so the comparisons are about colour alone: 0xff336699 becomes 0x336699.
uint32_t Rgb(uint32_t argb) {
    return argb & 0xffffffu;
}

class GlDrawTest : public testkit::GlTestFixture {};

TEST_F(GlDrawTest, ClearFillsTheFrame) {
    BeginFrame(0xff336699);
    const FrameImage frame = CaptureFrame("gl_clear");
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    // The four corners and the centre; a viewport that is too small or shifted would miss at least
    // one corner.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}})
        EXPECT_EQ(Rgb(frame.Argb(x, y)), 0x336699u) << x << "," << y;
}

TEST_F(GlDrawTest, VertexColouredQuadCoversItsPixels) {
    BeginFrame(0xff000000);
    // ARGB words reach GL as BGRA bytes: red, green and blue must come out as written.
    DrawQuad(Quad(100, 100, 100, 50, 0xffff0000), nullptr, kQuadState);
    DrawQuad(Quad(300, 100, 100, 50, 0xff00ff00), nullptr, kQuadState);
    DrawQuad(Quad(500, 100, 100, 50, 0xff0080ff), nullptr, kQuadState);
    // The textured bit with the default texture draws nothing: that texture is transparent.
    DrawQuad(Quad(100, 300, 100, 100, 0xffffffff), device->DefaultTexture(), kTexturedQuad);
    const FrameImage frame = CaptureFrame("gl_vertex_colour");
    // A quad from 100 to 200 covers pixels 100 to 199, and its rows run from 100 to 149. Column
    // 200 and row 150 are therefore the first ones outside.
    EXPECT_EQ(Rgb(frame.Argb(100, 100)), 0xff0000u);  // top-left pixel inside
    EXPECT_EQ(Rgb(frame.Argb(199, 149)), 0xff0000u);  // bottom-right pixel inside
    EXPECT_EQ(Rgb(frame.Argb(99, 120)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(200, 120)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(150, 99)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(150, 150)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(350, 125)), 0x00ff00u);
    EXPECT_EQ(Rgb(frame.Argb(550, 125)), 0x0080ffu);
    EXPECT_EQ(Rgb(frame.Argb(150, 350)), 0u);
}

// A 16 by 16 image whose every texel differs.
std::vector<uint8_t> PatternImage(int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Red holds the column and green the row, so a flipped or transposed picture cannot
            // pass. Texel (3, 2) is 48, 32, 231. Beyond a size of 16 these bytes would wrap.
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(x * 16), p[1] = uint8_t(y * 16), p[2] = uint8_t(255 - x * 8), p[3] = 255;
        }
    return rgba;
}

TEST_F(GlDrawTest, PngTextureIsDrawnOneToOne) {
    testkit::TempDir dir("gl-png");
    const std::string path = (dir.path() / "pattern.png").string();
    const std::vector<uint8_t> image = PatternImage(16);
    ASSERT_TRUE(PlatformWritePng(path, 16, 16, image.data()));
    ZS_TEXTURE* texture = device->LoadTextureFromFile(path);
    ASSERT_NE(texture, device->DefaultTexture());
    EXPECT_EQ(texture->width, 16);
    EXPECT_EQ(texture->height, 16);

    BeginFrame(0xff000000);
    // Sixteen pixels for sixteen texels, so each pixel must show exactly one texel.
    DrawQuad(Quad(200, 120, 16, 16, 0xffffffff), texture, kTexturedQuad);
    const FrameImage frame = CaptureFrame("gl_png_one_to_one");
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t* t = &image[(size_t(y) * 16 + x) * 4];
            // The image is stored as R, G, B, A bytes, while the frame gives ARGB words, so the
            // expected word is put together by hand.
            const uint32_t expected = uint32_t(t[0]) << 16 | uint32_t(t[1]) << 8 | t[2];
            if (Rgb(frame.Argb(200 + x, 120 + y)) != expected) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Rgb(frame.Argb(199, 120)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(216, 135)), 0u);
}

TEST_F(GlDrawTest, AdditiveBlendingAddsAndNormalBlendingMixes) {
    BeginFrame(0xff404040);
    DrawQuad(Quad(100, 100, 50, 50, 0xff302010), nullptr, kQuadState | RS::kAdditive);
    DrawQuad(Quad(200, 100, 50, 50, 0x80c0c0c0), nullptr, kQuadState);
    // The state already contains kBlendOn, so this also shows that kBlendOff wins when both are
    // set.
    DrawQuad(Quad(300, 100, 50, 50, 0x80c0c0c0), nullptr, kQuadState | RS::kBlendOff);
    const FrameImage frame = CaptureFrame("gl_blending");
    // Channel by channel: 0x40 + 0x30 = 0x70, 0x40 + 0x20 = 0x60 and 0x40 + 0x10 = 0x50.
    EXPECT_EQ(Rgb(frame.Argb(125, 125)), 0x706050u);
    // 0x40 + (0xc0 - 0x40) * 128/255, within rounding.
    const uint32_t mixed = frame.Argb(225, 125) & 0xff;
    EXPECT_NEAR(double(mixed), 0x80, 1.0);
    EXPECT_EQ(Rgb(frame.Argb(325, 125)), 0xc0c0c0u);  // blending off: written as it is
}

TEST_F(GlDrawTest, WrapRepeatsAndClampStretchesTheEdge) {
    // Two texels: red, then green. The quads run u from 0 to 2.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    ZS_TEXTURE* texture = device->CreateTextureFromPixels(2, 1, rgba);
    ASSERT_NE(texture, nullptr);
    // Sets repeat for u alone. The second quad leaves the bit out, and its edge texel is stretched
    // instead.
    const uint32_t wrapU = 1u << RS::kAddressShift;
    BeginFrame(0xff000000);
    DrawQuad(Quad(100, 100, 40, 20, 0xffffffff, 2.0f), texture, kTexturedQuad | wrapU);
    DrawQuad(Quad(100, 200, 40, 20, 0xffffffff, 2.0f), texture, kTexturedQuad);
    const FrameImage frame = CaptureFrame("gl_wrap_clamp");
    const uint32_t red = 0xff0000, green = 0x00ff00;
    const uint32_t wrapped[4] = {red, green, red, green};
    const uint32_t clamped[4] = {red, green, green, green};
    // Forty pixels span u from 0 to 2, so one texel is 10 pixels wide. The samples sit near the
    // middle of each band, away from the colour changes.
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(Rgb(frame.Argb(105 + band * 10, 110)), wrapped[band]) << "wrap band " << band;
        EXPECT_EQ(Rgb(frame.Argb(105 + band * 10, 210)), clamped[band]) << "clamp band " << band;
    }
}

TEST_F(GlDrawTest, PointSpritesHaveTheirSizeAndTextureCoordinates) {
    // Left half red, right half blue.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            rgba.insert(rgba.end(), {uint8_t(x ? 0 : 255), 0, uint8_t(x ? 255 : 0), 255});
    ZS_TEXTURE* texture = device->CreateTextureFromPixels(2, 2, rgba);
    ASSERT_NE(texture, nullptr);
    PointNode sprite, plain;
    // The fourth value is the size in pixels and the first two are the centre, so 16 at x = 300
    // reaches 8 pixels to both sides.
    sprite.vertex = {300.0f, 300.0f, 0.0f, 16.0f, 0xffffffff};
    plain.vertex = {500.0f, 300.0f, 0.0f, 8.0f, 0xffffff00};
    const uint32_t sprites =
        RS::kBlendOn | RS::kTextured | (RS::kPointSprites << RS::kPrimitiveShift);
    const uint32_t points = RS::kBlendOn | (RS::kPointList << RS::kPrimitiveShift);
    BeginFrame(0xff000000);
    device->DrawPoints(&sprite, texture, sprites);
    device->DrawPoints(&plain, nullptr, points);
    const FrameImage frame = CaptureFrame("gl_point_sprites");
    // A 16-pixel sprite centred on (300, 300): pixels 292 to 307.
    EXPECT_EQ(Rgb(frame.Argb(293, 300)), 0xff0000u);
    EXPECT_EQ(Rgb(frame.Argb(306, 300)), 0x0000ffu);
    EXPECT_EQ(Rgb(frame.Argb(295, 292)), 0xff0000u);  // top row, left half
    EXPECT_EQ(Rgb(frame.Argb(290, 300)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(309, 300)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(300, 309)), 0u);
    // An 8-pixel untextured point: pixels 496 to 503.
    EXPECT_EQ(Rgb(frame.Argb(497, 297)), 0xffff00u);
    EXPECT_EQ(Rgb(frame.Argb(502, 302)), 0xffff00u);
    EXPECT_EQ(Rgb(frame.Argb(494, 300)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(505, 300)), 0u);
}

TEST_F(GlDrawTest, TextureMadeOnAnotherThreadAppearsAfterTheMainThreadUpload) {
    testkit::TempDir dir("gl-thread");
    std::vector<uint8_t> magenta(8 * 8 * 4);
    for (size_t i = 0; i < magenta.size(); i += 4)
        magenta[i] = 255, magenta[i + 2] = 255, magenta[i + 3] = 255;
    const std::string path = (dir.path() / "magenta.png").string();
    ASSERT_TRUE(PlatformWritePng(path, 8, 8, magenta.data()));

    ZS_TEXTURE* texture = nullptr;
    std::thread loader([&] { texture = device->LoadTextureFromFile(path); });
    // The join has to come before texture is read, since the other thread writes it without a
    // lock.
    loader.join();
    ASSERT_NE(texture, device->DefaultTexture());
    EXPECT_EQ(texture->width, 8);  // known at once
    EXPECT_EQ(texture->height, 8);
    EXPECT_EQ(texture->handle, 0u);  // not on the GPU yet: GL belongs to the main thread

    BeginFrame(0xff000000);  // the frame uploads what other threads asked for
    EXPECT_NE(texture->handle, 0u);
    // The 8 by 8 image is enlarged to 64 by 64, but its texels are alike, so one sample in the
    // middle is enough.
    DrawQuad(Quad(64, 64, 64, 64, 0xffffffff), texture, kTexturedQuad);
    const FrameImage frame = CaptureFrame("gl_thread_texture");
    EXPECT_EQ(Rgb(frame.Argb(96, 96)), 0xff00ffu);

    std::thread releaser([&] { EXPECT_TRUE(device->DestroyTexture(texture)); });
    releaser.join();
    // The device gives the texture up at once, without waiting for another frame, and the pointer
    // must not be used after this.
    EXPECT_FALSE(device->OwnsTexture(texture));
}

TEST_F(GlDrawTest, TheLetterboxScalesAndNeverClips) {
    // A 1920 by 1080 desktop: the game area keeps its aspect in the middle 75% of the width,
    // and what lies left of it (an edge sprite) still shows in the bar.
    window->desktopWidth = 1920;
    window->desktopHeight = 1080;
    device->SetDisplayMode(1024, 768, true, true);
    BeginFrame(0xff000000);
    DrawQuad(Quad(0, 0, 1024, 768, 0xff808080), nullptr, kQuadState);
    DrawQuad(Quad(-150, 300, 100, 100, 0xffff0000), nullptr, kQuadState);
    const FrameImage frame = CaptureFrame("gl_letterbox");
    const int width = frame.width;
    // Frame x = width / 2 + (game x - 512) * 0.75 * width / 1024.
    auto frameX = [&](float gameX) {
        // With a frame 1024 wide the game area starts at 512 - 512 * 0.75 = 128. Game x 10 lands
        // at 135, inside it; -20 lands at 113, in the bar; and -100 lands at 53, within the red
        // quad, which spans about 15 to 90.
        return int(width / 2 + (gameX - 512.0f) * 0.75f * width / 1024.0f);
    };
    EXPECT_EQ(Rgb(frame.Argb(frameX(10), 100)), 0x808080u);
    EXPECT_EQ(Rgb(frame.Argb(frameX(1014), 100)), 0x808080u);
    EXPECT_EQ(Rgb(frame.Argb(frameX(-20), 100)), 0u);          // the bar
    EXPECT_EQ(Rgb(frame.Argb(frameX(1044), 100)), 0u);         // the other bar
    EXPECT_EQ(Rgb(frame.Argb(frameX(-100), 350)), 0xff0000u);  // the edge sprite
}

}  // namespace
