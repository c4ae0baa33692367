/*
 * Drives a five-state button through scripted pointer input and checks the event code, the state
 * number and the strip frame after it. The fixture loads a button over a mock scene, and the tests
 * reach it through the widget scene's helpers or by calling its dispatch methods directly. State
 * carries over from one step to the next, so the order of moves, presses and releases within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CallbackRecorder;
using testkit::CodeOf;

namespace {

// A 40 by 40 button (a 200 by 40 strip) centred on (100, 100).
class ButtonTest : public ::testing::Test {
protected:
    // The picture has to exist before the button loads it. The fatal assertion keeps test bodies
    // from running without a quad, which Frame() dereferences unchecked.
    void SetUp() override {
        widgets.scene.resources.WritePng("button.png", 200, 40);
        widgets.Mount();
        button.SetPosition(100.0f, 100.0f, 0.0f);
        button.LoadResources();
        ASSERT_NE(button.Quad(), nullptr);
    }

    // The strip's frame the quad shows: its left texture coordinate in fifths.
    int Frame() const { return static_cast<int>(button.Quad()->vertices[0].u * 5.0f + 0.5f); }

    // Declared before the button so that it is destroyed after it.
    testkit::WidgetScene widgets;
    ZC_GUI_BUTTON5 button{7, "button.png"};
};

enum Action { kMove, kPress, kRelease, kPressRight };

struct Step {
    Action action;
    int x, y;  // for moves
    int code;  // -1 for none
    int32_t state;
};

// Plays the steps in order on one button, each starting from the state the last one left. A
// mismatch doesn't stop the run, so the step number, counted from 0, tells which row failed.
void RunSteps(testkit::WidgetScene& widgets, ZC_GUI_BUTTON5& button,
              std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& s : steps) {
        ZS_GUI_EVENT* e = nullptr;
        switch (s.action) {
            case kMove:
                e = widgets.MoveTo(button, s.x, s.y);
                break;
            case kPress:
                e = widgets.Press(button);
                break;
            case kRelease:
                e = widgets.Release(button);
                break;
            case kPressRight:
                e = widgets.Press(button, 2);
                break;
        }
        EXPECT_EQ(CodeOf(e), s.code) << "step " << n;
        EXPECT_EQ(button.State(), s.state) << "step " << n;
        ++n;
    }
}

}  // namespace

TEST_F(ButtonTest, BuildsOneCentredFrameOfItsStrip) {
    EXPECT_FLOAT_EQ(button.Quad()->QuadWidth(), 40.0f);
    EXPECT_FLOAT_EQ(button.Quad()->QuadHeight(), 40.0f);
    // The box spans 100 - 20 = 80 to 100 + 20 = 120. Its bottom is the larger number because y
    // grows downwards.
    const testkit::DrawnBox box = widgets.Draw(button);
    EXPECT_EQ(box.quads, 1);
    EXPECT_FLOAT_EQ(box.left, 80.0f);
    EXPECT_FLOAT_EQ(box.bottom, 120.0f);
    button.visible = false;
    EXPECT_EQ(widgets.Draw(button).quads, 0);
}

TEST_F(ButtonTest, StateTable) {
    CallbackRecorder recorder;
    CallbackRecorder::Install(button);
    RunSteps(widgets, button,
             {{kMove, 100, 100, GUI_EVENT_ENTER, 1},
              {kMove, 105, 100, -1, 1},
              {kPressRight, 0, 0, -1, 1},  // only the left button presses
              {kPress, 0, 0, GUI_EVENT_PRESS, 2},
              {kPress, 0, 0, -1, 2},
              // Off the button before the release: it leaves, and the release is no click.
              {kMove, 200, 200, GUI_EVENT_LEAVE, 0},
              {kRelease, 0, 0, -1, 0},
              // A click without moving leaves it hovered.
              {kMove, 110, 110, GUI_EVENT_ENTER, 1},
              {kPress, 0, 0, GUI_EVENT_PRESS, 2},
              {kRelease, 0, 0, GUI_EVENT_CLICK, 1},
              // The pointer left without a move dispatch: still a click, and normal after it.
              {kPress, 0, 0, GUI_EVENT_PRESS, 2}});
    // Changes the pointer position without dispatching a move, so the button is still in state 2
    // when the release arrives. The release then finds the pointer outside and ends in state 0
    // instead of 1.
    widgets.input.MovePointer(300, 300);
    EXPECT_EQ(CodeOf(widgets.Release(button)), GUI_EVENT_CLICK);
    EXPECT_EQ(button.State(), 0);
    EXPECT_EQ(Frame(), 0);
    // Only steps that report an event appear here, a click being recorded as "release". The
    // release after the leave adds nothing.
    const std::vector<std::string> calls = {"enter", "press",   "leave", "enter",
                                            "press", "release", "press", "release"};
    EXPECT_EQ(recorder.calls, calls);
    for (intptr_t argument : recorder.arguments)
        EXPECT_EQ(argument, reinterpret_cast<intptr_t>(&button));
}

TEST_F(ButtonTest, EdgesAreOutside) {
    // The box runs from 80 to 120 on both axes and both limits are exclusive: x 80 and y 120 miss,
    // 81 and 119 hit, and x 120 leaves again.
    RunSteps(widgets, button,
             {{kMove, 80, 100, -1, 0},
              {kMove, 100, 120, -1, 0},
              {kMove, 81, 119, GUI_EVENT_ENTER, 1},
              {kMove, 120, 119, GUI_EVENT_LEAVE, 0}});
}

TEST_F(ButtonTest, BecomesHoveredUnderAStillPointerWithoutAnEvent) {
    widgets.input.MovePointer(100, 100);
    // One update of 0.06 leaves the state at 0 and the second brings the hover, so hovering under
    // a still pointer isn't immediate. Both updates return null, so an owner can't learn of it
    // from the result.
    widgets.delta.Set(0.06f);
    EXPECT_EQ(button.DispatchUpdate(), nullptr);
    EXPECT_EQ(button.State(), 0);
    EXPECT_EQ(button.DispatchUpdate(), nullptr);
    EXPECT_EQ(button.State(), 1);
    EXPECT_TRUE(button.focus);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(ButtonTest, DisabledShowsFrameFourAndIgnoresThePointer) {
    // Hovers first, so that disabling has a state 1 to replace.
    widgets.MoveTo(button, 100, 100);
    button.SetEnabled(false);
    EXPECT_EQ(button.State(), 4);
    EXPECT_EQ(Frame(), 4);
    EXPECT_EQ(button.OnMouseMove(), nullptr);
    // Leaving while disabled gives no leave event and doesn't disturb state 4.
    widgets.input.MovePointer(300, 300);
    EXPECT_EQ(button.OnMouseMove(), nullptr);
    EXPECT_EQ(button.State(), 4);
    // Enabled again while hovered: normal until the next hover check.
    widgets.input.MovePointer(100, 100);
    button.SetEnabled(true);
    EXPECT_EQ(button.State(), 0);
    EXPECT_EQ(Frame(), 0);
    // The enter is reported a second time, though no leave came between, because enabling put the
    // state back to 0.
    EXPECT_EQ(CodeOf(button.OnMouseMove()), GUI_EVENT_ENTER);
}

TEST_F(ButtonTest, UnloadGivesTheTextureBackAndLoadTakesItAgain) {
    EXPECT_EQ(widgets.scene.resources.References("button.png"), 1);
    // 0.4 * 255 = 102, the alpha byte expected here and again after the reload.
    button.SetAlphaRecursive(0.4f);
    EXPECT_EQ(button.Quad()->vertices[2].color >> 24, 102u);
    button.UnloadResources();
    // A repeated unload must not give back a reference twice, just as the repeated load below must
    // not take a second one.
    button.UnloadResources();
    EXPECT_EQ(widgets.scene.resources.References("button.png"), 0);
    // The quad itself outlives the unload and only its texture is swapped for the default, so its
    // vertices stay readable.
    EXPECT_TRUE(IsDefaultTexture(button.Quad()->texture));
    button.LoadResources();
    button.LoadResources();
    EXPECT_EQ(widgets.scene.resources.References("button.png"), 1);
    EXPECT_FALSE(IsDefaultTexture(button.Quad()->texture));
    EXPECT_EQ(button.Quad()->vertices[2].color >> 24, 102u);
}

// LoadResources is never called here, so the button has no quad to test the pointer against.
TEST(Button, WithoutAQuadNothingReports) {
    testkit::WidgetScene widgets;
    ZC_GUI_BUTTON5 button(1, "missing.png");
    widgets.input.MovePointer(0, 0);
    EXPECT_EQ(button.DispatchMouseMove(), nullptr);
    // Set by hand, since no move can bring the hover without a quad; press and release must still
    // return null.
    button.focus = true;
    EXPECT_EQ(widgets.Press(button), nullptr);
    EXPECT_EQ(widgets.Release(button), nullptr);
}
