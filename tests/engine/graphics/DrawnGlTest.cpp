/*
 * Draws sprites, panels, text and particles with real GL and checks single pixels of the captured
 * frame. Each test puts its images or fonts into a test repository, mounts it, loads the objects,
 * and then draws between BeginFrame and CaptureFrame. Expected colours come from flat, clearly
 * different source images, so that a part that is swapped, shifted or wrongly scaled lands on a
 * sample point with the wrong colour. Samples just outside an object must still show the clear
 * colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/G_SPRITE9.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/loop/Engine.h"
#include "engine/render/ZC_RENDER_DEVICE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;
using testkit::FrameImage;

namespace {

// Drops the alpha byte, so that expectations speak of colour only: 0xff202020 becomes 0x202020.
uint32_t Rgb(uint32_t argb) {
    return argb & 0xffffffu;
}

// An image of four coloured quadrants, rows from the top.
std::vector<uint8_t> Quadrants(int w, int h, const uint32_t (&argb)[4]) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The row gives 0 or 2 and the column 0 or 1, so the colours are ordered upper left,
            // upper right, lower left, lower right. In a 64 by 32 image, pixel (40, 20) takes 2 +
            // 1, the fourth colour.
            const uint32_t c = argb[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Reorders ARGB into the bytes R, G, B, A: 0xffff8000 is stored as 255, 128, 0, 255.
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c),
            p[3] = uint8_t(c >> 24);
        }
    return rgba;
}

// A soft white disc for particles.
std::vector<uint8_t> Disc(int size) {
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric: at size 32 the radius
            // is 16, and columns 15 and 16 both lie half a pixel from the middle.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            // Opaque up to 0.6 of the radius, then a linear fade to 0 at the rim; at d = 0.8 the
            // alpha is about half. The corners of the square lie beyond the rim (d is about 1.37
            // at size 32), where the fade would turn negative, so they are set to 0 first.
            p[3] = d >= 1.0f ? 0 : uint8_t(255.0f * (d < 0.6f ? 1.0f : (1.0f - d) / 0.4f));
        }
    return rgba;
}

class DrawnGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        resources = std::make_unique<testkit::TestRepository>();
    }
    void TearDown() override {
        // Reverse order of SetUp: the repository goes before the fixture beneath it is torn down.
        resources.reset();
        GlTestFixture::TearDown();
    }

    std::unique_ptr<testkit::TestRepository> resources;
};

}  // namespace

TEST_F(DrawnGlTest, SpriteIsDrawnAtItsPixels) {
    resources->WritePng("quads.png", 64, 32,
                        Quadrants(64, 32, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00}));
    resources->Mount("");
    G_SPRITE sprite("quads.png");
    // With the hot spot at the corner, the position is the upper left pixel, so the image covers
    // 100..163 by 200..231 and its colours change at x 132 and y 216.
    sprite.SetHotSpot(0, 0, 0);
    sprite.AcquireTexture();
    sprite.transform->posX = 100.0f;
    sprite.transform->posY = 200.0f;
    G_SPRITE centred("quads.png");  // hot spot in the middle, scaled twice
    centred.AcquireTexture();
    centred.transform->posX = 600.0f;
    centred.transform->posY = 400.0f;
    centred.transform->scaleX = centred.transform->scaleY = 2.0f;

    BeginFrame(0xff202020);
    sprite.Draw();
    centred.Draw();
    const FrameImage frame = CaptureFrame("drawn_sprite");
    EXPECT_EQ(Rgb(frame.Argb(101, 201)), 0xff0000u);
    EXPECT_EQ(Rgb(frame.Argb(162, 201)), 0x00ff00u);
    EXPECT_EQ(Rgb(frame.Argb(101, 230)), 0x0000ffu);
    EXPECT_EQ(Rgb(frame.Argb(162, 230)), 0xffff00u);
    // One pixel left of the image, and two rows below its last one.
    EXPECT_EQ(Rgb(frame.Argb(99, 210)), 0x202020u);
    EXPECT_EQ(Rgb(frame.Argb(110, 233)), 0x202020u);
    // 128 by 64 around (600, 400).
    EXPECT_EQ(Rgb(frame.Argb(540, 372)), 0xff0000u);
    EXPECT_EQ(Rgb(frame.Argb(660, 428)), 0xffff00u);
    // The doubled image covers 536..663 by 368..431. These three points lie just beyond its left,
    // bottom and top sides, so a scale taken about a corner instead of the middle would show here.
    EXPECT_EQ(Rgb(frame.Argb(534, 400)), 0x202020u);
    EXPECT_EQ(Rgb(frame.Argb(600, 434)), 0x202020u);
    EXPECT_EQ(Rgb(frame.Argb(600, 366)), 0x202020u);
}

TEST_F(DrawnGlTest, NineSlicePanelKeepsCornersAndFillsItsTarget) {
    // Four different corner colours reveal swapped corners; the edges share one image, so they are
    // only told apart from corners and middle.
    resources->WritePng("ul.png", 12, 12, 0xffff0000);
    resources->WritePng("ur.png", 12, 12, 0xffff8000);
    resources->WritePng("dl.png", 12, 12, 0xffff00ff);
    resources->WritePng("dr.png", 12, 12, 0xffffffff);
    resources->WritePng("edge.png", 12, 12, 0xff00c000);
    resources->WritePng("mid.png", 4, 4, 0xff0040c0);
    resources->Mount("");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<panel ul="ul.png" ur="ur.png" dl="dl.png" dr="dr.png"
        up="edge.png" dn="edge.png" lt="edge.png" rt="edge.png" mid="mid.png"/>)"));
    G_SPRITE9 panel;
    panel.Load(doc.document_element());
    // The target is the whole outer size, corners included. The 12 pixel corners are not scaled,
    // so the middle has to stretch from 4 by 4 to fill what is left.
    panel.targetWidth = 300.0f;
    panel.targetHeight = 160.0f;
    panel.transform.posX = 400.0f;  // centre of the panel
    panel.transform.posY = 300.0f;
    panel.Prepare();

    BeginFrame(0xff000000);
    panel.Draw();
    const FrameImage frame = CaptureFrame("drawn_nine_slice");
    // The outer box is 250..550 by 220..380.
    EXPECT_EQ(Rgb(frame.Argb(255, 225)), 0xff0000u);
    EXPECT_EQ(Rgb(frame.Argb(545, 225)), 0xff8000u);
    EXPECT_EQ(Rgb(frame.Argb(255, 375)), 0xff00ffu);
    EXPECT_EQ(Rgb(frame.Argb(545, 375)), 0xffffffu);
    EXPECT_EQ(Rgb(frame.Argb(400, 225)), 0x00c000u);
    EXPECT_EQ(Rgb(frame.Argb(255, 300)), 0x00c000u);
    EXPECT_EQ(Rgb(frame.Argb(545, 300)), 0x00c000u);
    EXPECT_EQ(Rgb(frame.Argb(400, 375)), 0x00c000u);
    EXPECT_EQ(Rgb(frame.Argb(400, 300)), 0x0040c0u);
    // Just outside each of the four sides the clear colour remains, so the panel does not grow
    // beyond its target.
    EXPECT_EQ(Rgb(frame.Argb(249, 300)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(551, 300)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(400, 219)), 0u);
    EXPECT_EQ(Rgb(frame.Argb(400, 381)), 0u);
}

TEST_F(DrawnGlTest, LineOfTextInOneDrawCall) {
    namespace fs = std::filesystem;
    const fs::path shipped = testkit::ShippedResources() / "data/share/font";
    ASSERT_TRUE(fs::exists(shipped / "fonts.xml"));
    for (const auto& entry : fs::directory_iterator(shipped))
        resources->CopyShipped("data/share/font/" + entry.path().filename().string());
    ASSERT_EQ(resources->Mount("data/share/font"), 1);
    ZC_FONT_LIBRARY library;
    // One string carries both the mounted folder and the file name, separated by a space.
    ASSERT_GT(library.Load("data/share/font fonts.xml"), 0);
    ZC_FONT* body = library.Find("body");
    ASSERT_NE(body, nullptr);
    ZC_FONT* title = library.Find("title");
    ASSERT_NE(title, nullptr);

    const std::wstring line =
        L"Nonograms: \u00c9t\u00e9 \u00fcber na\u00efve, \u041f\u0440\u0438\u0432\u0435\u0442! | "
        L"0123456789 ?";
    BeginFrame(0xff000000);
    body->alignment = 0;
    // Counted from the layout and not from the string length, since a character without a glyph
    // gives no rectangle.
    const size_t glyphs = body->LayoutRects(line).size();
    // Sends out whatever is already batched, so that the counts below belong to this line alone.
    device->Flush();
    body->DrawText(40.0f, 100.0f, line);
    // The whole line sits in the batch as one draw of four vertices per glyph.
    EXPECT_EQ(device->BatchedVertexCount(), int(4 * glyphs));
    // Two triangles of three indices each, sharing the four corners of a quad.
    EXPECT_EQ(device->BatchedIndexCount(), int(6 * glyphs));
    const std::wstring titleLines[] = {
        L"Nonograms", L"\u041d\u043e\u043d\u043e\u0433\u0440\u0430\u043c\u043c\u044b"};
    title->alignment = 4;
    // Title and corner text get colours of their own, so that each can be found by colour in the
    // one captured frame.
    title->color = 0xffffd040;
    title->DrawText(512.0f, 300.0f, titleLines[0] + L"\n" + titleLines[1]);
    // Changed after the first line was drawn, which stays as it was: its vertices already carry
    // their colour.
    body->color = 0xff80c0ff;
    body->alignment = 8;
    // What the format below must produce: the "%s" inside the first argument stays text, and "%%"
    // gives a single percent sign. Its measured width gives the expected left edge.
    const std::wstring stars = L"50%s \u2013 Stars: 75%";
    body->DrawFormat(1000.0f, 740.0f, L"%s: %d%%", {std::wstring(L"50%s \u2013 Stars"), 75});
    const FrameImage frame = CaptureFrame("drawn_text");

    // The ink of one colour in a box: how much, and its left, right and bottom edges.
    struct Ink {
        // The edges start beyond any pixel on the opposite side, so the first match sets all of
        // them; without a match the count stays 0.
        int count = 0, left = 1 << 20, right = -1, bottom = -1;
    };
    // The box excludes x1 and y1, so boxes that touch never count a pixel twice.
    auto inkIn = [&](int x0, int y0, int x1, int y1, bool (*colour)(uint32_t)) {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (!colour(frame.Argb(x, y))) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    };
    // The title has red 255 and blue 64. White ink fails on its blue, and the corner text fails on
    // its red of exactly 128.
    auto yellow = [](uint32_t c) { return (c >> 16 & 0xff) > 128 && (c & 0xff) < 128; };
    // The corner text has blue 255 and red 128; full white is kept out by its red of 255.
    auto blue = [](uint32_t c) { return (c & 0xff) > 128 && (c >> 16 & 0xff) < 160; };
    // Alignment 4: two lines about (512, 300), each centred by its own width.
    const int titleLine = int(title->lineHeight);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        // The two lines meet at y 300: the first takes the line height above it, the second the
        // line height below.
        const int top = 300 - titleLine + line * titleLine;
        const Ink ink = inkIn(0, top, 1024, top + titleLine, yellow);
        const float half = float(title->MeasureLine(titleLines[line])) / 2.0f;
        EXPECT_GT(ink.count, 500);
        // The measured width is a sum of advances without kerning, while the ink begins and ends
        // somewhere inside them, hence the tolerance.
        EXPECT_NEAR(ink.left, 512.0f - half, 6.0f);
        EXPECT_NEAR(ink.right, 512.0f + half, 6.0f);
    }
    // The bands above and below the two title rows must hold no title ink, which would reveal a
    // block centred on the wrong height.
    EXPECT_EQ(inkIn(0, 150, 1024, 300 - titleLine, yellow).count, 0);
    EXPECT_EQ(inkIn(0, 300 + titleLine, 1024, 450, yellow).count, 0);
    // Alignment 8: the formatted text ends at (1000, 740), its arguments never formats.
    const Ink corner = inkIn(600, 700, 1024, 768, blue);
    EXPECT_GT(corner.count, 200);
    EXPECT_NEAR(corner.right, 1000.0f, 4.0f);
    EXPECT_NEAR(corner.left, 1000.0f - float(body->MeasureLine(stars)), 6.0f);
    // The text hangs above its draw position: no ink below y 740, yet some within the last line
    // height.
    EXPECT_LE(corner.bottom, 740);
    EXPECT_GT(corner.bottom, 740 - int(body->lineHeight));

    // Ink inside the line's box, none above or below it.
    const float width = float(body->MeasureLine(line));
    int ink = 0, stray = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 30; x < int(40 + width + 10); ++x) {
            // The line is white on black, so one channel is enough to tell ink from background.
            const bool lit = (frame.Argb(x, y) & 0xff) > 128;
            if (y >= 100 && y < 100 + int(body->lineHeight))
                ink += lit;
            else
                stray += lit;
        }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(stray, 0);
}

TEST_F(DrawnGlTest, AdditiveParticlesBrightenWhereTheyOverlap) {
    resources->WritePng("spark.png", 32, 32, Disc(32));
    resources->Mount("");
    // Fixes the frame time at 1/60 second, so that each Update advances the particles equally
    // however long the test takes.
    testkit::FrameDeltaScope delta(1.0f / 60.0f);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<particles texture="spark.png" multiply="1" frequency="1000"
        area="0" gravity="0 0"><lifetime>100</lifetime><velocity>0 0</velocity>
        <startSize>24</startSize><endSize>24</endSize>
        <startColor>255 64 64 64</startColor><averColor>255 64 64 64</averColor>
        <endColor>255 64 64 64</endColor></particles>)"));
    // No area, speed or gravity, one size and one colour throughout, and a life of 100 seconds:
    // the particles stay exactly on top of each other. The channel value 64 leaves room for three
    // to add up to 192 without reaching the limit of 255.
    G_PARTICLES stack;
    ASSERT_TRUE(stack.Load(doc.document_element()));
    stack.AcquireTexture();
    ZS_TRANSFORM3 left;
    left.posX = 200.0f - 512.0f;  // the area is centred on (512, 384)
    // The system is given the address of a local, which has to outlive the last Draw.
    stack.system.transform = &left;
    // One particle comes from Start and one from each Update.
    stack.system.Start();
    stack.system.Update();
    stack.system.Update();  // three particles on one spot

    // Copied while the source holds three particles; reading 64 and not more later shows that they
    // did not come along.
    G_PARTICLES single(stack);  // the same settings, its own particles
    single.AcquireTexture();
    ZS_TRANSFORM3 right;
    right.posX = 300.0f - 512.0f;
    single.system.transform = &right;
    single.system.Start();

    G_PARTICLES fountain;
    ASSERT_TRUE(fountain.Load(doc.document_element()));
    pugi::xml_document look;
    ASSERT_TRUE(look.load_string(R"(<p texture="spark.png" multiply="1" frequency="120"
        spreadAngle="0.9" area="30" gravity="0 160"><lifetime>1.6</lifetime>
        <velocity>0 -260</velocity><startSize>6</startSize><endSize>26</endSize>
        <startColor>255 255 255 160</startColor><averColor>200 255 120 20</averColor>
        <endColor>0 120 0 0</endColor></p>)"));
    // Loaded over the first settings on purpose: a second Load on the same object must succeed as
    // well.
    ASSERT_TRUE(fountain.Load(look.document_element()));
    fountain.AcquireTexture();
    ZS_TRANSFORM3 middle;
    middle.posX = 150.0f;
    middle.posY = 150.0f;
    fountain.system.transform = &middle;
    fountain.system.Start();
    // 120 steps of 1/60 are two seconds, longer than the 1.6 second lifetime, so the oldest
    // particles have died and the count checked below is that of a running fountain.
    for (int i = 0; i < 120; ++i) fountain.system.Update();

    BeginFrame(0xff000000);
    stack.system.Draw();
    single.system.Draw();
    fountain.system.Draw();
    const FrameImage frame = CaptureFrame("drawn_particles");
    // Both samples sit at the centre of a particle, where the disc is white and opaque, so the
    // channel shows the particle colour itself: 64 once, and 3 * 64 = 192 for the stack.
    const uint32_t one = frame.Argb(300, 384) & 0xff;
    const uint32_t three = frame.Argb(200, 384) & 0xff;
    EXPECT_NEAR(double(one), 64.0, 3.0);
    EXPECT_NEAR(double(three), 192.0, 6.0);    // each particle adds its colour
    EXPECT_EQ(Rgb(frame.Argb(200, 410)), 0u);  // 24 pixels across
    EXPECT_GT(fountain.system.liveCount, 50);
}
