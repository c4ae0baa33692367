#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

using Slider = ZC_GUI_SLIDER13;

// Counts the calls of a value-changed record and keeps the last user value.
int g_changes = 0;
intptr_t g_changedUserValue = 0;
intptr_t CountChange(intptr_t userValue) {
    ++g_changes;
    g_changedUserValue = userValue;
    return 0;
}

// The base slider's geometry before the first load, from (0, 0) to (200, 0), 0 to 100 in
// steps of 5, with the default texture's cell of 16 / 13 = 1 pixel: the buttons sit at 0.5
// and 199.5, the button distance is 1.5, and the thumb travels from 2 to 198.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets.scene.resources.WritePng("slider13.png", 13 * 32, 32);
        widgets.Mount();
        ASSERT_EQ(DefaultTexture()->width, 16);
        g_changes = 0;
    }

    // Circles of 1 pixel, so that the buttons' circles leave the thumb's travel free.
    std::unique_ptr<Slider> Make(float value = 0.0f, float step = 5.0f, float endX = 200.0f,
                                 float radius = 1.0f) {
        return std::make_unique<Slider>(11, "slider13.png", 1.5f, 0.0f, 100.0f, step, value,
                                        0.0f, 0.0f, endX, 0.0f, radius);
    }
    // The pointer at x per cent of the thumb's travel.
    static int At(float percent) { return static_cast<int>(2.0f + 196.0f * percent / 100.0f); }
    static float ThumbX(const Slider& s) {
        return s.ElementTransform(Slider::kThumb).GetWorld().posX;
    }

    // Presses the thumb where it is and drags it to each place by moves.
    void GrabThumb(Slider& s) {
        widgets.MoveTo(s, static_cast<int>(ThumbX(s)), 0);
        ASSERT_EQ(s.State(Slider::kThumb), Slider::kHovered);
        ASSERT_EQ(CodeOf(widgets.Press(s)), GUI_EVENT_PRESS);
    }

    testkit::WidgetScene widgets;
};

}  // namespace

TEST_F(SliderTest, GeometryOfTheBaseSlider) {
    auto s = Make(50.0f);
    EXPECT_FLOAT_EQ(s->transform.posX, 100.0f);  // the segment's middle
    EXPECT_FLOAT_EQ(s->CellSize(), 1.0f);
    EXPECT_FLOAT_EQ(s->ButtonDistance(), 1.5f);
    EXPECT_FLOAT_EQ(s->ElementPosition(Slider::kFirstButton).x, -99.5f);
    EXPECT_FLOAT_EQ(s->ElementPosition(Slider::kSecondButton).x, 99.5f);
    EXPECT_FLOAT_EQ(ThumbX(*s), 100.0f);
    const struct {
        float set, value;
    } kCases[] = {{150.0f, 100.0f}, {-5.0f, 0.0f}, {37.5f, 37.5f}, {NAN, 0.0f}};
    for (const auto& c : kCases) {
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->Value(), c.value) << c.set;
    }
    EXPECT_FLOAT_EQ(ThumbX(*s), 2.0f);
}

TEST_F(SliderTest, TheButtonsStepTheValueWithinTheRange) {
    auto s = Make(90.0f);
    s->valueChangedCallback = std::make_unique<ZS_CALLBACK>();
    s->valueChangedCallback->function = &CountChange;
    s->valueChangedCallback->userValue = 77;
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 199, 0)), GUI_EVENT_ENTER);
    EXPECT_TRUE(s->focus);
    for (float expected : {95.0f, 100.0f, 100.0f}) {
        EXPECT_EQ(CodeOf(widgets.Press(*s)), GUI_EVENT_PRESS);
        EXPECT_EQ(s->State(Slider::kSecondButton), Slider::kPressed);
        EXPECT_EQ(CodeOf(widgets.Release(*s)), GUI_EVENT_CHANGED);
        EXPECT_FLOAT_EQ(s->Value(), expected);
        EXPECT_EQ(s->State(Slider::kSecondButton), Slider::kHovered);
    }
    EXPECT_EQ(g_changes, 3);
    EXPECT_EQ(g_changedUserValue, 77);
    // One element changes per move, the first button before the second.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 1, 0)), GUI_EVENT_ENTER);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 1, 0)), GUI_EVENT_LEAVE);
    widgets.Press(*s);
    widgets.Release(*s);
    EXPECT_FLOAT_EQ(s->Value(), 95.0f);
    // A right press presses nothing.
    EXPECT_EQ(CodeOf(widgets.Press(*s, 2)), -1);
    EXPECT_EQ(s->State(Slider::kFirstButton), Slider::kHovered);
}

TEST_F(SliderTest, TheDraggedThumbSnapsToWholeSteps) {
    auto s = Make(50.0f);
    GrabThumb(*s);
    const struct {
        float percent, value;
    } kDrags[] = {{37, 35}, {99, 95}, {100, 100}, {0, 0}, {2, 0}, {61, 60}, {63, 60}};
    for (const auto& d : kDrags) {
        EXPECT_EQ(CodeOf(widgets.MoveTo(*s, At(d.percent), 1)), GUI_EVENT_CHANGED) << d.percent;
        EXPECT_FLOAT_EQ(s->Value(), d.value) << d.percent;
    }
    // The thumb follows the pointer; only the ends snap it to the range's places.
    EXPECT_FLOAT_EQ(ThumbX(*s), float(At(63)));
    widgets.MoveTo(*s, At(100), 0);
    EXPECT_FLOAT_EQ(ThumbX(*s), 198.0f);
    EXPECT_EQ(CodeOf(widgets.Release(*s)), GUI_EVENT_CHANGED);
    EXPECT_EQ(s->State(Slider::kThumb), Slider::kHovered);
    EXPECT_FALSE(s->IsHolding());
    EXPECT_FLOAT_EQ(s->Value(), 100.0f);
    EXPECT_FLOAT_EQ(ThumbX(*s), 198.0f);
}

TEST_F(SliderTest, LeavingTheSegmentEndsADrag) {
    auto s = Make(50.0f);
    GrabThumb(*s);
    widgets.MoveTo(*s, At(37), 0);
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 100, 60)), GUI_EVENT_CHANGED);
    EXPECT_FALSE(s->focus);
    EXPECT_EQ(s->State(Slider::kThumb), Slider::kHovered);
    EXPECT_FLOAT_EQ(s->Value(), 35.0f);
    EXPECT_FLOAT_EQ(ThumbX(*s), 2.0f + 35.0f * 1.96f);  // placed at its value again
}

TEST_F(SliderTest, APointerBeyondTheToleranceNeitherHoversNorPresses) {
    auto s = Make(50.0f, 5.0f, 200.0f, 50.0f);  // circles of 50 reach far off the segment
    // 40 pixels off the middle: 2 x 107.7 - 200 = 15.4, more than 5 per cent of 200.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 100, 40)), -1);
    EXPECT_FALSE(s->focus);
    EXPECT_EQ(CodeOf(widgets.Press(*s)), -1);
    EXPECT_EQ(s->Update(), nullptr);
    EXPECT_EQ(s->State(Slider::kThumb), Slider::kIdle);
    // 30 pixels off: 8.8, within it.
    EXPECT_EQ(CodeOf(widgets.MoveTo(*s, 100, 30)), GUI_EVENT_ENTER);
    EXPECT_TRUE(s->focus);
}

TEST_F(SliderTest, WhileAPressIsHeldTheUpdateReportsAtOnceAndEndsTheDispatch) {
    testkit::EventLog log;  // outlives the probe, which logs its deletion
    ZC_GUI_OBJECT root;
    auto* s = static_cast<Slider*>(root.AttachChild(Make(50.0f)));
    root.AttachChild(std::make_unique<testkit::GuiProbe>(2, &log));
    auto probeUpdated = [&] {
        const bool updated = std::find(log.begin(), log.end(), "2:update") != log.end();
        log.clear();
        return updated;
    };
    widgets.input.MovePointer(-100, 0);
    root.DispatchMouseMove();
    EXPECT_EQ(root.DispatchUpdate(), nullptr);  // not near: the probe is asked
    EXPECT_TRUE(probeUpdated());

    widgets.input.MovePointer(199, 0);
    root.DispatchMouseMove();  // the pointer copy; the move itself hovers the button
    widgets.input.NextPass();
    widgets.input.Press(1);
    EXPECT_EQ(CodeOf(root.DispatchUpdate()), GUI_EVENT_PRESS);
    EXPECT_EQ(s->State(Slider::kSecondButton), Slider::kPressed);
    for (int frame = 0; frame < 3; ++frame) {
        widgets.input.NextPass();  // held
        EXPECT_EQ(CodeOf(root.DispatchUpdate()), GUI_EVENT_NONE) << frame;
        EXPECT_FALSE(probeUpdated()) << frame;
    }
    widgets.input.NextPass();
    widgets.input.Release(1);
    EXPECT_EQ(CodeOf(root.DispatchUpdate()), GUI_EVENT_CHANGED);
    EXPECT_FLOAT_EQ(s->Value(), 55.0f);
    EXPECT_FALSE(probeUpdated());
    // The release was taken by the update: the release dispatch finds nothing pressed.
    EXPECT_EQ(root.DispatchMouseUp(), nullptr);
    EXPECT_FLOAT_EQ(s->Value(), 55.0f);
    widgets.input.NextPass();
    EXPECT_EQ(root.DispatchUpdate(), nullptr);
    EXPECT_TRUE(probeUpdated());
}

TEST_F(SliderTest, TheThumbIsDraggedThroughTheUpdateToo) {
    auto s = Make(50.0f);
    widgets.MoveTo(*s, 100, 0);
    ASSERT_EQ(s->State(Slider::kThumb), Slider::kHovered);
    widgets.input.NextPass();
    widgets.input.Press(1);
    EXPECT_EQ(CodeOf(s->Update()), GUI_EVENT_PRESS);
    widgets.input.NextPass();
    widgets.input.MovePointer(At(37), 0);
    EXPECT_EQ(CodeOf(s->Update()), GUI_EVENT_CHANGED);
    EXPECT_FLOAT_EQ(s->Value(), 35.0f);
    widgets.input.NextPass();
    widgets.input.Release(1);
    EXPECT_EQ(CodeOf(s->Update()), GUI_EVENT_CHANGED);
    EXPECT_EQ(s->State(Slider::kThumb), Slider::kHovered);
    EXPECT_FLOAT_EQ(s->Value(), 35.0f);
}

TEST_F(SliderTest, OddRangesNeverGiveNaN) {
    const struct {
        const char* what;
        float step, endX, endY, maximum;
        float distance;  // between the thumb's ends and the buttons, in cells
        int to;          // where the thumb is dragged, on the segment's line
        float value;  // what that gives
    } kCases[] = {
        // A step below 1 has no whole part: the drag's whole units stand as they are.
        {"step 0.5", 0.5f, 200.0f, 0.0f, 100.0f, 1.5f, 99, 49.0f},
        {"step 0", 0.0f, 200.0f, 0.0f, 100.0f, 1.5f, 99, 49.0f},
        {"negative step", -5.0f, 200.0f, 0.0f, 100.0f, 1.5f, 99, 49.0f},
        // Both buttons on one point: the segment between them has no length.
        {"no segment", 5.0f, 1.0f, 0.0f, 100.0f, 1.5f, 0, 0.0f},
        {"no segment, no distance", 5.0f, 1.0f, 0.0f, 100.0f, 0.0f, 0, 0.0f},
        {"no range", 5.0f, 200.0f, 0.0f, 0.0f, 1.5f, 99, 0.0f},
        // Here the angle's cosine comes out a little above 1.
        {"diagonal", 5.0f, 200.0f, 200.0f, 100.0f, 1.5f, 57, 25.0f},
    };
    // The drag itself, wherever the pointer is.
    struct Dragged : Slider {
        using Slider::Slider;
        using Slider::Drag;
    };
    for (const auto& c : kCases) {
        Dragged s(11, "slider13.png", c.distance, 0.0f, c.maximum, c.step, 0.0f, 0.0f, 0.0f,
                  c.endX, c.endY, 1.0f);
        widgets.input.MovePointer(c.to, c.endY > 0.0f ? c.to : 0);
        EXPECT_EQ(s.Drag(), GUI_EVENT_CHANGED) << c.what;
        EXPECT_FLOAT_EQ(s.Value(), c.value) << c.what;
        s.SetValue(s.Value());
        for (Slider::Element e : {Slider::kFirstButton, Slider::kSecondButton, Slider::kThumb}) {
            EXPECT_FALSE(std::isnan(s.ElementPosition(e).x)) << c.what;
            EXPECT_FALSE(std::isnan(s.ElementPosition(e).y)) << c.what;
        }
        EXPECT_FALSE(std::isnan(s.Value())) << c.what;
    }
}

TEST_F(SliderTest, TheFirstLoadTakesTheCellOfItsTexture) {
    auto s = std::make_unique<Slider>(11, "slider13.png", 1.5f, 0.0f, 100.0f, 5.0f, 25.0f,
                                      300.0f, 500.0f, 700.0f, 500.0f, 20.0f);
    s->LoadResources();
    ASSERT_TRUE(s->IsCreated());
    // Both ends move in by half a cell of 32; the buttons sit half a cell further in.
    EXPECT_FLOAT_EQ(s->Start().x, 316.0f);
    EXPECT_FLOAT_EQ(s->End().x, 684.0f);
    EXPECT_FLOAT_EQ(s->CellSize(), 32.0f);
    EXPECT_FLOAT_EQ(s->ButtonDistance(), 48.0f);
    EXPECT_FLOAT_EQ(s->ElementPosition(Slider::kFirstButton).x, 332.0f - 500.0f);
    // The thumb travels from 380 to 620: 2.4 pixels a unit.
    EXPECT_FLOAT_EQ(ThumbX(*s), 380.0f + 25.0f * 2.4f);
    EXPECT_FLOAT_EQ(std::fmod(s->Rotation(), 2.0f * std::numbers::pi_v<float>), 0.0f);

    // Each piece's extent: caps, body, filled track, then the buttons and the thumb.
    struct Span {
        float left, right, top, bottom;
    };
    std::vector<Span> pieces;
    for (const auto& draw : widgets.scene.device.Record([&] { s->Draw(); }))
        for (size_t v = 0; v + 4 <= draw.vertices.size(); v += 4) {
            Span p{1e9f, -1e9f, 1e9f, -1e9f};
            for (size_t k = v; k < v + 4; ++k) {
                p.left = std::min(p.left, draw.vertices[k].x);
                p.right = std::max(p.right, draw.vertices[k].x);
                p.top = std::min(p.top, draw.vertices[k].y);
                p.bottom = std::max(p.bottom, draw.vertices[k].y);
            }
            pieces.push_back(p);
        }
    ASSERT_EQ(pieces.size(), 7u);
    const Span kExpected[] = {
        {332, 364, 484, 516}, {636, 668, 484, 516},  // the caps meet the body
        {364, 636, 484, 516},                        // the body, laid along its height
        {364, 440, 484, 516},                        // filled up to the thumb
        {316, 348, 484, 516}, {652, 684, 484, 516}, {424, 456, 484, 516},
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i].left, kExpected[i].left, 0.01f) << i;
        EXPECT_NEAR(pieces[i].right, kExpected[i].right, 0.01f) << i;
        EXPECT_NEAR(pieces[i].top, kExpected[i].top, 0.01f) << i;
        EXPECT_NEAR(pieces[i].bottom, kExpected[i].bottom, 0.01f) << i;
    }

    // The cells follow the states, the filled track the thumb.
    widgets.MoveTo(*s, 440, 500);
    const ZS_QUAD& thumb = s->PieceQuad(Slider::kThumbPiece);
    EXPECT_FLOAT_EQ(thumb.vertices[0].u, 7.0f / 13.0f);  // hovered
    widgets.Press(*s);
    EXPECT_FLOAT_EQ(thumb.vertices[0].u, 8.0f / 13.0f);
    widgets.MoveTo(*s, 500, 500);
    const ZS_QUAD& fill = s->PieceQuad(Slider::kFillPiece);
    EXPECT_FLOAT_EQ(fill.QuadHeight(), 500.0f - 364.0f);
    EXPECT_FLOAT_EQ(fill.vertices[0].u, 12.0f / 13.0f + 0.5f / 416.0f);
    EXPECT_FLOAT_EQ(fill.vertices[1].u, 1.0f - 0.5f / 416.0f);
    EXPECT_FLOAT_EQ(fill.vertices[2].v, 136.0f / 32.0f);  // a texel a pixel down its length
    EXPECT_TRUE(s->PieceQuad(Slider::kBodyPiece).renderState & ZS_RENDER_STATE::kWrapU);
    EXPECT_TRUE(thumb.renderState & ZS_RENDER_STATE::kWrapV);
    s->SetValue(0.0f);
    EXPECT_FLOAT_EQ(fill.QuadHeight(), 16.0f);  // from under the thumb at its start

    auto& res = widgets.scene.resources;
    EXPECT_EQ(res.References("slider13.png"), 1);
    s->UnloadResources();
    EXPECT_EQ(res.References("slider13.png"), 0);
    EXPECT_TRUE(IsDefaultTexture(fill.texture));
    s->LoadResources();
    EXPECT_EQ(res.References("slider13.png"), 1);
    EXPECT_FLOAT_EQ(s->Start().x, 316.0f);  // moved in once only
}

TEST_F(SliderTest, AVerticalSliderTurnsItsPieces) {
    Slider s(11, "slider13.png", 1.5f, 0.0f, 100.0f, 5.0f, 50.0f, 400.0f, 100.0f, 400.0f, 500.0f,
             20.0f);
    s.LoadResources();
    EXPECT_FLOAT_EQ(s.Rotation(), std::numbers::pi_v<float> / 2.0f);
    const auto& draws = widgets.scene.device.Record([&] { s.Draw(); });
    const testkit::DrawnBox all = testkit::BoundsOf(draws);
    EXPECT_NEAR(all.top, 116.0f, 0.01f);
    EXPECT_NEAR(all.bottom, 484.0f, 0.01f);
    EXPECT_NEAR(all.left, 384.0f, 0.01f);
    EXPECT_NEAR(all.right, 416.0f, 0.01f);
}
