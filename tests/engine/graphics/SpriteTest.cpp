/*
 * Exercises sprites, grid animations and nine-part frames from their XML description to the
 * vertices they hand to the device. The fixture writes small PNG files and mounts them before a
 * test body runs, so expected sizes and texture coordinates follow from image dimensions chosen
 * here. Objects read a name first and take a counted texture reference only on acquiring, which is
 * why the tests check reference counts around loading, copying and destruction. Animation tests
 * fix the frame time with FrameDeltaScope and drive Update by hand; drawing tests inspect the
 * vertices that the recording device captured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/G_SPRITE9.h"
#include "engine/graphics/SceneResources.h"
#include "engine/render/ZS_INPUT_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestRepository.h"

using namespace ZAR;
using testkit::FrameDeltaScope;

namespace {

// The returned node is only a handle into doc, so doc must outlive its use, and parsing into the
// same doc again invalidates nodes from the earlier text. A parse failure is recorded without
// stopping the test, since a function that returns a value cannot use ASSERT.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text)) << text;
    return doc.document_element();
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.WritePng("a.png", 64, 32, 0xffff0000);
        resources.WritePng("b.png", 16, 16, 0xff00ff00);
        resources.WritePng("grid.png", 64, 64, 0xffffffff);
        // The name exists but its content does not decode, so acquiring it takes a different path
        // from a missing file.
        resources.Write("broken.png", "not an image");
        // Mounting comes after the writes, and a fatal failure here keeps the test body from
        // running against absent images.
        ASSERT_EQ(resources.Mount(""), 1);
    }

    // Declared ahead of the repository, so it is constructed first and destroyed last.
    testkit::RecordingDevice recording;
    testkit::TestRepository resources;
};

}  // namespace

TEST_F(SpriteTest, DescriptionIsReadButNothingAcquired) {
    pugi::xml_document doc;
    G_SPRITE sprite(Parse(doc, R"(<S TEXTURE="b.png"><FILE>a.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>
        <POS>10 20</POS><SIZE>30 40</SIZE><COLOR>128 255 0 0</COLOR>
        <TEXEL>0.5 0 1 0.5</TEXEL></S>)"));
    EXPECT_EQ(sprite.TextureName(), "a.png");  // FILE wins over the attribute
    EXPECT_FALSE(sprite.HasRealTexture());
    // Reading the description stores only the name; the count stays at 0 until AcquireTexture.
    EXPECT_EQ(resources.References("a.png"), 0);
    EXPECT_EQ(sprite.HotSpot(), 0);
    EXPECT_EQ(sprite.transform->posX, 10.0f);
    EXPECT_EQ(sprite.transform->posY, 20.0f);
    // COLOR lists alpha first: 128 becomes 0x80 in the top byte, then 255 0 0 fill red, green and
    // blue.
    EXPECT_EQ(sprite.vertices[1].color, 0x80ff0000u);
    // TEXEL gives left, top, right, bottom. Vertices run clockwise from the upper left, so vertex
    // 1 carries the right edge, 1, and vertex 3 the bottom edge, 0.5.
    EXPECT_EQ(sprite.vertices[1].u, 1.0f);
    EXPECT_EQ(sprite.vertices[3].v, 0.5f);

    sprite.AcquireTexture();  // the given size stays
    ASSERT_TRUE(sprite.HasRealTexture());
    EXPECT_EQ(sprite.Width(), 30.0f);
    EXPECT_EQ(sprite.vertices[2].y, 40.0f);

    G_SPRITE attributeOnly(Parse(doc, R"(<S TEXTURE="b.png"/>)"));
    EXPECT_EQ(attributeOnly.TextureName(), "b.png");
    attributeOnly.AcquireTexture();  // no size: the texture's, pivot in the middle
    EXPECT_EQ(attributeOnly.Width(), 16.0f);
    EXPECT_EQ(attributeOnly.vertices[2].x, 16.0f);
    EXPECT_EQ(attributeOnly.transform->pivotX, 8.0f);
    // An empty node is refused by the return value, without a crash.
    EXPECT_FALSE(G_SPRITE().Load(pugi::xml_node()));
}

TEST_F(SpriteTest, TooFewNumbersKeepTheValueAndAreReported) {
    // A sprite read once whole, then again with one item short of numbers: that item keeps
    // what the first read gave, and one stderr line names the element and the item.
    const std::string whole = R"(<POS>10 20</POS><SIZE>30 40</SIZE><COLOR>128 255 0 0</COLOR>
        <TEXEL>0.5 0 1 0.5</TEXEL><TRANSFORM>10 20 0 0 0 0 0 0 0 2 2 1</TRANSFORM>)";
    struct Case {
        std::string item, value;
        int needed;
    } cases[] = {
        {"POS", "5", 2},
        {"SIZE", "7", 2},
        {"COLOR", "1 2 3", 4},
        {"TEXEL", "0 0 1", 4},
        {"TRANSFORM", "1 2 3 4 5 6 7 8 9 10 11", 12},
        {"POS", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + " " + c.value);
        pugi::xml_document doc;
        // The first read fills every item with values unlike the defaults, so a later reset would
        // show up as a difference.
        G_SPRITE sprite(Parse(doc, ("<image>" + whole + "</image>").c_str()));
        // Both snapshots are copies by value; keeping the pointers would compare the sprite with
        // itself after the second read.
        const ZS_TRANSFORM3 before = *sprite.transform;
        const std::vector<ZS_VERTEX> vertices(sprite.vertices, sprite.vertices + 4);
        const std::string item = "<" + c.item + ">" + c.value + "</" + c.item + ">";
        // Capture starts after the complete read, so the exact comparison below covers only the
        // short item and also fails on an extra line.
        testing::internal::CaptureStderr();
        sprite.Load(Parse(doc, ("<image>" + item + "</image>").c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "image \"" + c.item + "\": \"" + c.value + "\" has fewer than " +
                      std::to_string(c.needed) + " numbers; the value is kept\n");
        EXPECT_EQ(sprite.transform->posX, before.posX);
        EXPECT_EQ(sprite.transform->posY, before.posY);
        EXPECT_EQ(sprite.transform->scaleX, before.scaleX);
        EXPECT_EQ(sprite.Width(), 30.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sprite.vertices[i].color, vertices[i].color);
            EXPECT_EQ(sprite.vertices[i].u, vertices[i].u);
            EXPECT_EQ(sprite.vertices[i].v, vertices[i].v);
            EXPECT_EQ(sprite.vertices[i].x, vertices[i].x);
        }
    }
}

TEST_F(SpriteTest, ReferenceCountsFollowAcquireReleaseAndCopies) {
    {
        G_SPRITE sprite("a.png");
        sprite.ReleaseTexture();  // on the default texture: no count changes
        EXPECT_EQ(resources.References("a.png"), 0);
        sprite.AcquireTexture();
        // Acquiring twice holds one reference, so a single release is enough to balance it.
        sprite.AcquireTexture();
        EXPECT_EQ(resources.References("a.png"), 1);
        {
            // A copy of a bound sprite takes a reference of its own, which lets either one be
            // destroyed first.
            G_SPRITE copy(sprite);
            EXPECT_EQ(resources.References("a.png"), 2);
            EXPECT_EQ(copy.texture, sprite.texture);
            EXPECT_NE(copy.transform, sprite.transform);  // an owned transform is cloned
            G_SPRITE assigned("b.png");
            assigned.AcquireTexture();
            // Assignment gives up the target's b.png reference, 1 to 0, and takes another on
            // a.png, 2 to 3.
            assigned = sprite;
            EXPECT_EQ(resources.References("b.png"), 0);
            EXPECT_EQ(resources.References("a.png"), 3);
            // Self-assignment must leave the count alone; releasing the old texture before taking
            // the new one could drop the very texture being assigned.
            assigned = assigned;
            EXPECT_EQ(resources.References("a.png"), 3);
        }
        // The inner scope destroyed copy and assigned, taking the count from 3 back to 1.
        EXPECT_EQ(resources.References("a.png"), 1);

        sprite.SetTextureName("b.png");  // bound: released and acquired again
        EXPECT_EQ(resources.References("a.png"), 0);
        EXPECT_EQ(resources.References("b.png"), 1);
        // The size was taken from a.png and stays.
        EXPECT_EQ(sprite.Width(), 64.0f);

        G_SPRITE unbound("a.png");
        unbound.SetTextureName("b.png");  // not bound: the name only
        // The one reference belongs to sprite, which was rebound above; renaming unbound added
        // none.
        EXPECT_EQ(resources.References("b.png"), 1);
        G_SPRITE copyOfUnbound(unbound);
        EXPECT_FALSE(copyOfUnbound.HasRealTexture());
    }
    EXPECT_EQ(resources.References("b.png"), 0);

    // A name that yields no image leaves the sprite on the default texture, which does not count
    // as a real one, and a failed decode must not leave a reference behind.
    for (const char* name : {"missing.png", "broken.png", ""}) {
        G_SPRITE sprite(name);
        sprite.AcquireTexture();
        EXPECT_EQ(sprite.texture, DefaultTexture()) << name;
        EXPECT_FALSE(sprite.HasRealTexture()) << name;
    }
    EXPECT_EQ(resources.References("broken.png"), 0);
}

TEST_F(SpriteTest, SharedTransformIsSharedByCopiesAndHitTestUsesThePivot) {
    // The sprites below hold plain pointers to widget, and widget points to parent, so both are
    // declared first and outlive them.
    ZS_TRANSFORM3 parent;
    parent.posX = 100.0f;
    ZS_TRANSFORM3 widget;
    widget.parent = &parent;
    widget.posX = 10.0f;
    widget.posY = 20.0f;
    G_SPRITE sprite("b.png");
    sprite.SetTransform(&widget);
    sprite.AcquireTexture();  // 16 by 16, pivot (8, 8)
    EXPECT_FALSE(sprite.OwnsTransform());
    G_SPRITE copy(sprite);
    EXPECT_EQ(copy.transform, &widget);

    // The world position is parent plus widget, (110, 20). Less the pivot of 8 and with a size of
    // 16, the sprite covers x 102 to 118 and y 12 to 28.
    EXPECT_TRUE(sprite.HitTest(102.0f, 12.0f));  // upper left corner, edges included
    EXPECT_TRUE(sprite.HitTest(118.0f, 28.0f));
    EXPECT_FALSE(sprite.HitTest(118.5f, 20.0f));
    EXPECT_FALSE(sprite.HitTest(101.0f, 20.0f));
    testkit::InputScope input;
    input.MovePointer(110, 20);
    // Without arguments the test takes the pointer position from the input state; (110, 20) is the
    // centre, while y 40 lies below the edge at 28.
    EXPECT_TRUE(sprite.HitTest());
    input.MovePointer(110, 40);
    EXPECT_FALSE(sprite.HitTest());
}

TEST_F(SpriteTest, DrawUsesTheWorldTransformInOneCall) {
    G_SPRITE sprite("a.png");
    // Hot spot 0 puts the pivot in the upper left corner, so the position below is that of vertex
    // 0 and not of the centre.
    sprite.SetHotSpot(0, 0, 0);
    sprite.AcquireTexture();
    sprite.transform->posX = 5.0f;
    sprite.transform->posY = 7.0f;
    const auto& draws = recording.Record([&] { sprite.Draw(); });
    ASSERT_EQ(draws.size(), 1u);
    // Two triangles share the four corners, which takes six indices.
    EXPECT_EQ(draws[0].indexCount, 6);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 5.0f);
    // The right edge is 5 + 64 = 69 and the bottom edge 7 + 32 = 39, from the size of a.png.
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 69.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 39.0f);
    EXPECT_NE(draws[0].state.texture, 0u);
}

TEST_F(SpriteTest, FitTexCoordsTilesWholePixelsOfAnySize) {
    // a.png is 64 by 32; sizes from a description may be far past the int range.
    struct Case {
        const char* size;
        float u1, v1;
    } cases[] = {
        {"96.7 32", 1.5f, 1.0f},
        {"1e30 -1e30", 1e30f / 64.0f, -1e30f / 32.0f},
        {"99999999999999999999999999999999999999999 16", 3.4028235e38f / 64.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        pugi::xml_document doc;
        G_SPRITE sprite(Parse(
            doc, ("<S><FILE>a.png</FILE><SIZE>" + std::string(c.size) + "</SIZE></S>").c_str()));
        sprite.AcquireTexture();
        sprite.FitTexCoords();
        EXPECT_FLOAT_EQ(sprite.vertices[2].u, c.u1);
        EXPECT_FLOAT_EQ(sprite.vertices[2].v, c.v1);
        sprite.ReleaseTexture();
    }
    G_SPRITE unsized("a.png");
    unsized.AcquireTexture();
    // NaN has no whole-pixel value, so u becomes 0, while the height still gives 16 / 32 = 0.5.
    unsized.SetSize(std::nanf(""), 16.0f);
    unsized.FitTexCoords();
    EXPECT_EQ(unsized.vertices[2].u, 0.0f);
    EXPECT_FLOAT_EQ(unsized.vertices[2].v, 0.5f);
    unsized.ReleaseTexture();
}

TEST_F(SpriteTest, AnimationGridSizesTheSpriteAndSelectsCells) {
    pugi::xml_document doc;
    G_ANIMATION anim(Parse(doc, R"(<A><FILE>grid.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>
        <ANIMATION grid="2 2" frames="4" fps="10" flip="n"/></A>)"));
    EXPECT_EQ(anim.Columns(), 2);
    EXPECT_EQ(anim.FrameCount(), 4);
    anim.AcquireTexture();
    // Without a SIZE the sprite takes the size of one cell: 64 pixels over 2 columns is 32.
    EXPECT_EQ(anim.Width(), 32.0f);
    EXPECT_EQ(anim.Height(), 32.0f);
    EXPECT_EQ(anim.vertices[2].x, 32.0f);

    // Frame 3 of a 2 by 2 grid is column 3 % 2 = 1 and row 3 / 2 = 1, so both coordinates run from
    // 0.5 to 1.
    anim.SetFrame(3);
    EXPECT_EQ(anim.vertices[0].u, 0.5f);
    EXPECT_EQ(anim.vertices[1].u, 1.0f);
    EXPECT_EQ(anim.vertices[0].v, 0.5f);
    EXPECT_EQ(anim.vertices[3].v, 1.0f);
    // Setting flip changes no vertices by itself; the next SetFrame writes the left and right u
    // swapped.
    anim.flip = true;
    anim.SetFrame(7);  // taken modulo the count
    EXPECT_EQ(anim.frame, 3);
    EXPECT_EQ(anim.vertices[0].u, 1.0f);
    EXPECT_EQ(anim.vertices[1].u, 0.5f);

    G_ANIMATION noAnimation;
    // Without an ANIMATION element the load reports false, though the sprite part has already been
    // read.
    EXPECT_FALSE(noAnimation.Load(Parse(doc, R"(<A><FILE>grid.png</FILE></A>)")));
    EXPECT_EQ(noAnimation.TextureName(), "grid.png");  // what was read before stays
}

TEST_F(SpriteTest, EveryFrameOfAWideOrTallGridShowsItsOwnCell) {
    // The row of a frame is its number divided by the columns, whatever the rows: the
    // loading animation is a strip of 8 by 1.
    struct Case {
        const char* grid;
        int columns, rows;
    } cases[] = {{"8 1", 8, 1}, {"1 4", 1, 4}, {"3 2", 3, 2}, {"2 3", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const int frames = c.columns * c.rows;
        pugi::xml_document doc;
        const std::string text = std::string("<A><FILE>grid.png</FILE><ANIMATION grid='") + c.grid +
                                 "' frames='" + std::to_string(frames) + "'/></A>";
        G_ANIMATION anim(Parse(doc, text.c_str()));
        anim.AcquireTexture();
        // The size uses integer division, so 3 columns give 21 pixels, while the texture
        // coordinates below stay exact thirds.
        EXPECT_EQ(anim.Width(), float(64 / c.columns));  // whole pixels of grid.png
        EXPECT_EQ(anim.Height(), float(64 / c.rows));
        for (int n = 0; n < frames; ++n) {
            anim.SetFrame(n);
            // Frame 4 of the 3 by 2 grid is column 1 and row 1, so u starts at 1/3 and v at 1/2.
            // Dividing by the rows instead would pass on square grids only.
            const float u = float(n % c.columns) / c.columns;
            const float v = float(n / c.columns) / c.rows;
            EXPECT_FLOAT_EQ(anim.vertices[0].u, u) << n;
            EXPECT_FLOAT_EQ(anim.vertices[2].u, u + 1.0f / c.columns) << n;
            EXPECT_FLOAT_EQ(anim.vertices[0].v, v) << n;
            EXPECT_FLOAT_EQ(anim.vertices[2].v, v + 1.0f / c.rows) << n;
        }
        anim.ReleaseTexture();
    }
}

TEST_F(SpriteTest, MalformedGridAndFramesAreRefused) {
    pugi::xml_document doc;
    testing::internal::CaptureStderr();
    G_ANIMATION anim(Parse(doc, R"(<A><ANIMATION grid="0 2" frames="0"/></A>)"));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("grid"), std::string::npos);
    EXPECT_NE(messages.find("frames"), std::string::npos);
    // One bad number refuses the whole grid, so the previous single cell stays, and a frame count
    // of 0 likewise leaves 1.
    EXPECT_EQ(anim.Columns(), 1);
    EXPECT_EQ(anim.FrameCount(), 1);
    EXPECT_FALSE(anim.SetGrid(3, -1));
    FrameDeltaScope delta(0.5f);
    anim.fps = 100.0f;
    anim.playing = true;
    // Each update adds 0.5 * 100 = 50, far above the threshold of 1, so the animation moves every
    // time and wraps from frame 0 to itself.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(anim.Update(), 1);  // one frame, no division by 0
    EXPECT_EQ(anim.frame, 0);
}

TEST_F(SpriteTest, LongAnimationCountsPastItsFirstFrames) {
    // (frames - 1) squared does not fit in 32 bits.
    pugi::xml_document doc;
    // 49999 squared is 2,499,900,001, above the signed 32-bit limit of 2,147,483,647, so
    // end-of-range arithmetic built on that square would go wrong from the first frames.
    G_ANIMATION anim(Parse(doc, R"(<A><ANIMATION grid="250 200" frames="50000"/></A>)"));
    ASSERT_EQ(anim.FrameCount(), 50000);
    FrameDeltaScope delta(0.5f);
    anim.fps = 100.0f;
    anim.playing = true;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(anim.Update(), 1);
    EXPECT_EQ(anim.frame, 5);
    anim.SetFrame(49999);
    EXPECT_EQ(anim.Update(), 1);
    EXPECT_EQ(anim.frame, 0);  // past the last frame: back to the first
}

namespace {

// One run of an animation. The flags and the start values are set directly, without Restart, so a
// row can begin at either end and in either direction whatever reverese says.
struct BounceCase {
    bool loop, pingPong, reverese;
    int frames, start, step;
    std::vector<int> shown;  // frames shown, one per update, while playing
    bool stillPlaying;
};

// The frame each moving update shows, read back from the texture coordinates.
std::vector<int> RunBounce(G_ANIMATION& anim, size_t updates) {
    std::vector<int> shown;
    // Stops early once the animation ends, so a run that finishes too soon returns a shorter list
    // and fails the comparison.
    for (size_t i = 0; i < updates && anim.playing; ++i) {
        if (anim.Update() != 1) break;
        // Dividing u by the width of a cell gives the column, and adding 0.5 rounds off float
        // error: 0.5 / 0.25 + 0.5 is cut to 2. The column equals the frame only on a grid of one
        // row without flip. An update writes the coordinates of the current frame and then
        // advances the counter, so the frame member is already one ahead here.
        shown.push_back(static_cast<int>(anim.vertices[0].u / anim.CellWidth() + 0.5f));
    }
    return shown;
}

}  // namespace

TEST_F(SpriteTest, BounceTablesAtBothEnds) {
    // Turning at an end shows the end frame once, as in 2 3 2. Without loop, a one-way run stops
    // after its last frame in the direction of travel. A ping-pong run without loop stops at frame
    // 0 when reverese is on and at the last frame when it is off, so starting at 0 with it off
    // ends after a single pass.
    const BounceCase cases[] = {
        {true, true, true, 4, 0, 1, {0, 1, 2, 3, 2, 1, 0, 1, 2}, true},
        {true, true, false, 3, 2, -1, {2, 1, 0, 1, 2, 1, 0}, true},
        {true, false, true, 3, 0, 1, {0, 1, 2, 0, 1, 2}, true},
        {true, false, false, 3, 0, 1, {0, 1, 2, 0, 1}, true},
        {true, false, false, 3, 2, -1, {2, 1, 0, 2, 1, 0}, true},
        {false, false, true, 3, 0, 1, {0, 1, 2}, false},
        {false, true, true, 3, 0, 1, {0, 1, 2, 1, 0}, false},
        {false, true, false, 3, 0, 1, {0, 1, 2}, false},
        {false, true, false, 3, 2, -1, {2, 1, 0, 1, 2}, false},
        {false, false, false, 3, 2, -1, {2, 1, 0}, false},
    };
    // With fps 100 each update adds 5, and a single update still moves by one frame only.
    FrameDeltaScope delta(0.05f);
    for (const BounceCase& c : cases) {
        G_ANIMATION anim;
        // The strip is as wide as the frame count, which RunBounce needs to read frames back.
        anim.SetGrid(c.frames, 1);
        anim.SetFrameCount(c.frames);
        anim.loop = c.loop;
        anim.pingPong = c.pingPong;
        anim.reverese = c.reverese;
        anim.fps = 100.0f;  // every update moves
        anim.SetFrame(c.start);
        anim.step = c.step;
        anim.playing = true;
        // The update count equals the expected length, so a looping run must still be playing
        // after it, and a finite one must have stopped during its last update.
        const auto shown = RunBounce(anim, c.shown.size());
        EXPECT_EQ(shown, c.shown) << c.loop << c.pingPong << c.reverese << " from " << c.start;
        EXPECT_EQ(anim.playing, c.stillPlaying) << c.loop << c.pingPong << c.reverese;
        if (!c.stillPlaying) {
            EXPECT_EQ(anim.Update(), 0);
        }
    }
}

TEST_F(SpriteTest, AnimationTimingStartDelayAndRestart) {
    G_ANIMATION anim;
    anim.SetGrid(4, 1);
    anim.SetFrameCount(4);
    anim.fps = 10.0f;
    FrameDeltaScope delta(0.05f);
    EXPECT_EQ(anim.Update(), 0);  // not playing
    anim.playing = true;
    // 0.5, 1.0 (not yet above 1), 1.5: the counter moves on the third update.
    EXPECT_EQ(anim.Update(), 0);
    EXPECT_EQ(anim.Update(), 0);
    EXPECT_EQ(anim.Update(), 1);
    EXPECT_EQ(anim.frame, 1);
    EXPECT_EQ(anim.accumulator, 0.0f);  // the excess is dropped

    // The delay is counted down by frame time alone, 0.08 - 0.05 = 0.03, and while it lasts the
    // accumulator gets nothing.
    anim.startDelay = 0.08f;
    EXPECT_EQ(anim.Update(), 0);  // 0.03 left
    delta.Set(0.0f);
    EXPECT_EQ(anim.Update(), 0);
    // Were only the time after the delay counted, 0.97 would be added instead of 1; either way one
    // update moves one frame, from 1 to 2.
    delta.Set(1.0f);
    EXPECT_EQ(anim.Update(), 1);  // the delay runs out and the whole delta counts
    EXPECT_EQ(anim.frame, 2);

    anim.reverese = false;
    anim.step = -1;
    anim.startDelay = 3.0f;
    // Restart overrides the step and the delay set just above, and starts playback.
    anim.Restart();
    EXPECT_TRUE(anim.playing);
    EXPECT_EQ(anim.step, 1);
    EXPECT_EQ(anim.startDelay, 0.0f);
    EXPECT_EQ(anim.frame, 3);  // reverese off starts on the last frame
}

TEST_F(SpriteTest, CopiedAnimationKeepsItsFrameButNotTheStartDelay) {
    pugi::xml_document doc;
    // The flags are written in three spellings, 0, Yes and false, and each must be read as the
    // boolean it means.
    G_ANIMATION anim(Parse(doc, R"(<A><FILE>grid.png</FILE>
        <ANIMATION grid="2 2" frames="4" fps="12" loop="0" ping_pong="Yes" reverese="false"/></A>)"));
    anim.AcquireTexture();
    anim.SetFrame(2);
    anim.accumulator = 0.25f;
    anim.startDelay = 2.0f;
    // The copy carries over timing and flags along with the frame, and only the start delay is
    // cleared.
    G_ANIMATION copy(anim);
    EXPECT_EQ(copy.startDelay, 0.0f);
    EXPECT_EQ(copy.frame, 2);
    EXPECT_EQ(copy.accumulator, 0.25f);
    EXPECT_EQ(copy.fps, 12.0f);
    EXPECT_FALSE(copy.loop);
    EXPECT_TRUE(copy.pingPong);
    EXPECT_FALSE(copy.reverese);
    EXPECT_EQ(copy.Width(), 32.0f);
    // Frame 2 is column 0 of row 1, so its top edge is at 0.5; a full-texture rectangle would
    // start at 0.
    EXPECT_EQ(copy.vertices[0].v, 0.5f);  // shows its frame, not the whole texture
    EXPECT_EQ(resources.References("grid.png"), 2);

    G_ANIMATION assigned;
    // The target gets a delay of its own first, to show that assignment clears it instead of
    // keeping 1 or taking the source's 2.
    assigned.startDelay = 1.0f;
    assigned = anim;
    EXPECT_EQ(assigned.startDelay, 0.0f);
    EXPECT_EQ(assigned.FrameCount(), 4);
}

namespace {

// The bounding box of what a draw list covers.
struct Box {
    // The box starts inside out, so the first vertex sets all four sides; an empty draw list
    // leaves left greater than right.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

Box Cover(const std::vector<RecordingBackend::IndexedDraw>& draws) {
    Box box;
    for (const auto& d : draws)
        for (const auto& v : d.vertices) {
            box.left = std::min(box.left, v.x);
            box.top = std::min(box.top, v.y);
            box.right = std::max(box.right, v.x);
            box.bottom = std::max(box.bottom, v.y);
        }
    return box;
}

}  // namespace

TEST_F(SpriteTest, NineSliceSizesFromItsCorners) {
    resources.WritePng("c10.png", 10, 10, 0xff0000ff);
    resources.WritePng("c20.png", 10, 20, 0xff0000ff);
    resources.WritePng("edge.png", 4, 4, 0xff00ffff);
    // The corner images were written after SetUp had mounted, so the repository is mounted again
    // to include them.
    resources.Mount("");
    pugi::xml_document doc;
    {
        G_SPRITE9 frame;
        frame.Load(
            Parse(doc, R"(<F ul="c10.png" ur="c10.png" dl="c10.png" dr="c10.png" up="edge.png"
            dn="edge.png" lt="edge.png" rt="edge.png" mid="edge.png"/>)"));
        frame.targetWidth = 100.0f;
        frame.targetHeight = 60.0f;
        // Prepare derives the part sizes from the target size and the corners: the middle is 100 -
        // 10 - 10 = 80 by 60 - 10 - 10 = 40. Edges stretch in one direction only, so the upper one
        // keeps its 4 pixel height. The minimum size is what the corners need by themselves, 20 by
        // 20.
        frame.Prepare();
        EXPECT_EQ(frame.minWidth, 20.0f);
        EXPECT_EQ(frame.minHeight, 20.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kMiddle).Width(), 80.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kMiddle).Height(), 40.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kUp).Width(), 80.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kUp).Height(), 4.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kLeft).Height(), 40.0f);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kLowerRight).HotSpot(), 0);
        // The mask covers two separate bits: horizontal edges set 0x8000, vertical ones 0x10000,
        // and the middle, which repeats both ways, sets both.
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kMiddle).renderState & 0x18000u, 0x18000u);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kUp).renderState & 0x18000u, 0x8000u);
        EXPECT_EQ(frame.PartSprite(G_SPRITE9::kRight).renderState & 0x18000u, 0x10000u);
        // Each of the four corner sprites holds its own reference to the same image.
        EXPECT_EQ(resources.References("c10.png"), 4);

        frame.transform.posX = 512.0f;
        frame.transform.posY = 384.0f;
        const auto& draws = recording.Record([&] { frame.Draw(); });
        EXPECT_EQ(draws.size(), 9u);  // the edges and the middle repeat: separate states
        const Box box = Cover(draws);
        // The frame is centred on its position: 512 - 50 = 462 and 512 + 50 = 562 across, 384 - 30
        // = 354 and 384 + 30 = 414 down.
        EXPECT_FLOAT_EQ(box.left, 462.0f);
        EXPECT_FLOAT_EQ(box.right, 562.0f);
        EXPECT_FLOAT_EQ(box.top, 354.0f);
        EXPECT_FLOAT_EQ(box.bottom, 414.0f);
    }
    EXPECT_EQ(resources.References("c10.png"), 0);

    // A taller lower-left corner, no middle and no right edge: only textured parts count.
    G_SPRITE9 uneven;
    uneven.Load(Parse(doc, R"(<F ul="c10.png" dl="c20.png" ur="c10.png" dr="" up="edge.png"
        dn="edge.png" lt="edge.png"/>)"));
    uneven.targetWidth = 100.0f;
    uneven.targetHeight = 60.0f;
    uneven.Prepare();
    // The left edge fills what its two corners leave: 60 - 10 - 20 = 30. Those corners also give
    // the minimum height, 10 + 20 = 30.
    EXPECT_EQ(uneven.PartSprite(G_SPRITE9::kLeft).Height(), 30.0f);
    EXPECT_EQ(uneven.minHeight, 30.0f);
    EXPECT_EQ(uneven.minWidth, 20.0f);  // ur stands in for the missing dr
    const auto& draws = recording.Record([&] { uneven.Draw(); });
    // Three corners and three edges have textures; parts without one issue no draw.
    EXPECT_EQ(draws.size(), 6u);
    const Box box = Cover(draws);
    EXPECT_FLOAT_EQ(box.bottom - box.top, 60.0f);

    G_SPRITE9 unset;
    unset.Load(Parse(doc, R"(<F ul="c10.png" ur="c20.png" dl="c10.png" dr="c10.png"/>)"));
    // With no target set, Prepare takes the size the corners need. The height is 20 from the two
    // left corners, although the right ones add up to 30.
    unset.Prepare();
    EXPECT_EQ(unset.targetWidth, 20.0f);
    EXPECT_EQ(unset.targetHeight, 20.0f);
}
