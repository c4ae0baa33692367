/*
 * Checks a slider that turns a value from 0 to 1 into a knob position, and a dragged knob back
 * into a value. SetValue limits the value and places the knob; a press on the knob starts a drag,
 * during which moves set the value until a release. The fixture writes the textures and places the
 * slider, but each test loads it, because the track width and the travel come from the textures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

// A 200-pixel track texture (a track of 100) and a 20-pixel knob: the knob's centre travels
// 80 pixels, from 360 to 440 for a slider at (400, 300).
class SimpleSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets.scene.resources.WritePng("track.png", 200, 16);
        widgets.scene.resources.WritePng("knob.png", 20, 20);
        // Wider than the track of 100, which gives a travel of 100 - 120 = -20.
        widgets.scene.resources.WritePng("wide_knob.png", 120, 20);
        widgets.Mount();
        slider.SetPosition(400.0f, 300.0f, 0.0f);
    }

    float KnobX() const { return slider.KnobTransform().GetWorld().posX; }

    // Declared before the slider and so destroyed after it: the slider's textures belong to this
    // scene's resources.
    testkit::WidgetScene widgets;
    ZC_GUI_SIMPLE_SLIDER slider{9, "track.png", "knob.png"};
};

}  // namespace

TEST_F(SimpleSliderTest, TheValuePlacesTheKnobWithinTheTrack) {
    slider.SetValue(0.25f);  // kept for the first load
    slider.LoadResources();
    EXPECT_FLOAT_EQ(slider.TrackWidth(), 100.0f);
    EXPECT_FLOAT_EQ(slider.Travel(), 80.0f);
    // The travel starts at 360, so a value of 0.25 gives 360 + 0.25 x 80 = 380.
    EXPECT_FLOAT_EQ(KnobX(), 380.0f);
    const struct {
        float set, value, knobX;
    } kCases[] = {
        {0.5f, 0.5f, 400.0f},
        {0.0f, 0.0f, 360.0f},
        {1.0f, 1.0f, 440.0f},
        {2.0f, 1.0f, 440.0f},
        {-1.0f, 0.0f, 360.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 360.0f},
    };
    // Values out of range are limited to the nearer end, and NaN counts as 0.
    for (const auto& c : kCases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.value) << c.set;
        EXPECT_FLOAT_EQ(KnobX(), c.knobX) << c.set;
    }
}

TEST_F(SimpleSliderTest, AnyKeyOnTheKnobDragsItUntilAnyRelease) {
    slider.LoadResources();
    slider.SetValue(0.5f);
    widgets.MoveTo(slider, 300, 300);
    // At 0.5 the knob covers 390 to 410, so a press at 300 misses it and starts no drag.
    EXPECT_EQ(CodeOf(widgets.Press(slider)), -1);  // not on the knob
    widgets.Release(slider);
    EXPECT_EQ(CodeOf(widgets.MoveTo(slider, 405, 305)), -1);
    EXPECT_EQ(CodeOf(widgets.Press(slider, 65)), GUI_EVENT_PRESS);
    EXPECT_TRUE(slider.IsDragging());
    // The value is (x - 360) / 80 within 0 and 1: 420 gives 0.75 and 361 gives 0.0125. The knob
    // was grabbed 5 pixels right of its centre, but that offset plays no part.
    const struct {
        int x;
        float value;
    } kMoves[] = {{300, 0.0f}, {500, 1.0f}, {420, 0.75f}, {361, 0.0125f}};
    for (const auto& m : kMoves) {
        // The pointer is at a height of 250, well off the knob; once a drag runs, only x counts.
        EXPECT_EQ(CodeOf(widgets.MoveTo(slider, m.x, 250)), GUI_EVENT_DRAG) << m.x;
        EXPECT_FLOAT_EQ(slider.value, m.value) << m.x;
    }
    // The key released differs from the one pressed, and the drag still ends.
    EXPECT_EQ(CodeOf(widgets.Release(slider, 2)), GUI_EVENT_CLICK);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(CodeOf(widgets.MoveTo(slider, 420, 300)), -1);
    EXPECT_FLOAT_EQ(slider.value, 0.0125f);
    EXPECT_EQ(CodeOf(widgets.Release(slider)), -1);
}

TEST_F(SimpleSliderTest, TheFilledHalfRunsFromTheLeftEndToTheKnob) {
    slider.LoadResources();
    slider.SetValue(0.875f);  // knob at 430
    const auto& draws = widgets.scene.device.Record([&] { slider.Draw(); });
    std::vector<ZS_VERTEX> v;
    // The pieces may be spread over several draws, so their vertices are joined first: three quads
    // of four, in the order empty half, filled half, knob.
    for (const auto& draw : draws) v.insert(v.end(), draw.vertices.begin(), draw.vertices.end());
    ASSERT_EQ(v.size(), 12u);
    // The empty half over the whole track.
    EXPECT_FLOAT_EQ(v[0].x, 350.0f);
    EXPECT_FLOAT_EQ(v[1].x, 450.0f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    // The filled half from the left end to the knob's centre, its texture up to there.
    EXPECT_FLOAT_EQ(v[4].x, 350.0f);
    EXPECT_FLOAT_EQ(v[5].x, 430.0f);
    EXPECT_FLOAT_EQ(v[4].u, 0.5f);
    // The filled half covers 80 of the 100 pixels, so its texture ends at 0.5 + 0.5 x 0.8 = 0.9.
    EXPECT_FLOAT_EQ(v[5].u, 0.9f);
    EXPECT_FLOAT_EQ(v[8].x, 420.0f);  // the knob
}

TEST_F(SimpleSliderTest, TheValueStaysWithinZeroAndOne) {
    // Half a pixel off the grid, the truncated pointer lands left of the track's end.
    slider.SetPosition(400.5f, 300.0f, 0.0f);
    slider.LoadResources();
    slider.SetValue(0.5f);
    widgets.MoveTo(slider, 400, 300);
    widgets.Press(slider);
    widgets.MoveTo(slider, 300, 300);
    EXPECT_FLOAT_EQ(slider.value, 0.0f);

    // A knob wider than the track has no travel: always 0, never NaN.
    ZC_GUI_SIMPLE_SLIDER stuck(10, "track.png", "wide_knob.png");
    stuck.SetPosition(400.0f, 300.0f, 0.0f);
    // Accepted before the load, when the travel isn't known yet; the load then brings it down to
    // 0.
    stuck.SetValue(0.7f);
    stuck.LoadResources();
    EXPECT_FLOAT_EQ(stuck.Travel(), -20.0f);
    EXPECT_EQ(stuck.value, 0.0f);
    widgets.MoveTo(stuck, 400, 300);
    widgets.Press(stuck);
    widgets.MoveTo(stuck, 430, 300);
    EXPECT_EQ(stuck.value, 0.0f);
    stuck.SetValue(0.3f);
    EXPECT_EQ(stuck.value, 0.0f);
    EXPECT_FALSE(std::isnan(stuck.KnobTransform().GetWorld().posX));
}

TEST_F(SimpleSliderTest, GivesItsTexturesBackAndTakesThemAgain) {
    slider.LoadResources();
    auto& res = widgets.scene.resources;
    // Set before the unload to show that the alpha outlasts the sprites' textures and is there
    // again after the next load.
    slider.SetAlphaRecursive(0.5f);
    slider.UnloadResources();
    EXPECT_EQ(res.References("track.png"), 0);
    EXPECT_EQ(res.References("knob.png"), 0);
    slider.LoadResources();
    // A second load without an unload between must not take a second reference, or one unload
    // would no longer give the texture back.
    slider.LoadResources();
    EXPECT_EQ(res.References("track.png"), 1);
    EXPECT_EQ(res.References("knob.png"), 1);
    const auto& draws = widgets.scene.device.Record([&] { slider.Draw(); });
    ASSERT_FALSE(draws.empty());
    // The top byte of a vertex colour is its alpha: 0.5 x 255 rounds to 128. The last draw ends
    // with the knob, so the check covers a freshly loaded sprite.
    EXPECT_EQ(draws.back().vertices[0].color >> 24, 128u);
}
