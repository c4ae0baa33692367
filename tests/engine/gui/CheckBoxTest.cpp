/*
 * Drives two check widgets with pointer moves, key presses and timed updates, and compares the
 * events they return, their state and what they draw. The plain box shows frames of an image strip
 * and changes through hover and press states, so its table of steps is one continuous session in
 * which order matters. The switch flips on the press itself and then slides a knob over several
 * updates. Its fixture builds on the box fixture, which writes and mounts the images for both.
 */
#include <gtest/gtest.h>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/ZC_GUI_CHECKBOX_IOS.h"
#include "tests/support/WidgetScene.h"

using namespace ZAR;
using testkit::CodeOf;

namespace {

class CheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets.scene.resources.WritePng("box.png", 200, 40);
        widgets.scene.resources.WritePng("track.png", 88, 40);
        widgets.scene.resources.WritePng("knob.png", 36, 36);
        widgets.Mount();
        // The widget was constructed before any image existed, so its quad and texture come from
        // LoadResources, after the mount.
        box.SetPosition(100.0f, 100.0f, 0.0f);
        box.LoadResources();
        ASSERT_NE(box.Quad(), nullptr);
    }

    // The image holds five frames side by side, so u * 5 is the frame number; adding 0.5 before
    // the cut keeps a value such as 2.9999 from becoming 2.
    int Frame(const ZS_VERTEX* quad) const { return static_cast<int>(quad[0].u * 5.0f + 0.5f); }

    // Declared before the box, so the scene is still alive when the box is destroyed.
    testkit::WidgetScene widgets;
    ZC_GUI_CHECKBOX5 box{3, "box.png"};
};

// kInToo is a second point inside the box, which separates moving within it from entering it.
enum Action { kIn, kInToo, kOut, kPress, kRelease, kPressSpace, kReleaseSpace };

// An input and what must hold right after it: the event returned, the state and the pressed flag.
struct Step {
    Action action;
    int code;  // -1 for none
    int32_t state;
    bool pressed;
};

// The box is not reset between steps, so each row starts from the state the previous one left, and
// a wrong step can make later ones fail too.
void RunSteps(testkit::WidgetScene& widgets, ZC_GUI_CHECKBOX5& box,
              std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& s : steps) {
        ZS_GUI_EVENT* e = nullptr;
        switch (s.action) {
            case kIn:
                e = widgets.MoveTo(box, 100, 100);
                break;
            case kInToo:
                e = widgets.MoveTo(box, 110, 105);
                break;
            case kOut:
                e = widgets.MoveTo(box, 300, 300);
                break;
            case kPress:
                e = widgets.Press(box);
                break;
            case kRelease:
                e = widgets.Release(box);
                break;
            case kPressSpace:
                e = widgets.Press(box, 32);
                break;
            case kReleaseSpace:
                e = widgets.Release(box, 32);
                break;
        }
        EXPECT_EQ(CodeOf(e), s.code) << "step " << n;
        EXPECT_EQ(box.State(), s.state) << "step " << n;
        EXPECT_EQ(box.IsPressed(), s.pressed) << "step " << n;
        ++n;
    }
}

}  // namespace

TEST_F(CheckBoxTest, StateTable) {
    // State 0 is idle, 1 hovered, 2 pressed while unchecked and 3 checked. A checked box stays in
    // state 3 when hovered or pressed, so only the pressed flag tells those apart.
    RunSteps(widgets, box,
             {// A click checks it: enter, press, release.
              {kIn, GUI_EVENT_ENTER, 1, false},
              {kInToo, -1, 1, false},
              {kPress, GUI_EVENT_PRESS, 2, true},
              {kRelease, GUI_EVENT_CLICK, 3, false},
              // Inside a checked box every move reports the enter.
              {kInToo, GUI_EVENT_ENTER, 3, false},
              {kIn, GUI_EVENT_ENTER, 3, false},
              // A click on a checked box unchecks it and leaves it hovered.
              {kPress, GUI_EVENT_PRESS, 3, true},
              {kRelease, GUI_EVENT_CLICK, 1, false},
              {kOut, GUI_EVENT_LEAVE, 0, false},
              // Any key presses and releases it.
              {kIn, GUI_EVENT_ENTER, 1, false},
              {kPressSpace, GUI_EVENT_PRESS, 2, true},
              // A release after the pointer left a pressed unchecked box still checks it.
              {kOut, -1, 2, true},
              {kReleaseSpace, GUI_EVENT_CLICK, 3, false},
              // Pressed while checked, then out before the release: the release does nothing.
              {kIn, GUI_EVENT_ENTER, 3, false},
              {kPress, GUI_EVENT_PRESS, 3, true},
              {kOut, -1, 3, false},
              {kRelease, -1, 3, false},
              // A press on a checked box the pointer is not over does nothing.
              {kPress, -1, 3, false}});
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(CheckBoxTest, ACheckedBoxDrawsItsBoxFrameUnderTheMark) {
    const struct {
        bool checked;
        // Frames 0, 1 and 2 show the box idle, hovered and pressed; frame 3 is the mark, drawn
        // after them and so on top.
        int moveIn;  // 0 no, 1 in, 2 in and pressed
        std::vector<int> frames;
    } kCases[] = {
        {false, 0, {0}}, {false, 1, {1}}, {true, 0, {0, 3}}, {true, 1, {1, 3}}, {true, 2, {2, 3}}};
    for (const auto& c : kCases) {
        ZC_GUI_CHECKBOX5 other(1, "box.png");
        other.LoadResources();
        other.SetChecked(c.checked, false);
        if (c.moveIn >= 1) widgets.MoveTo(other, 0, 0);
        if (c.moveIn == 2) widgets.Press(other);
        std::vector<int> frames;
        // One recorded draw may hold several quads, so the vertices are walked in groups of four,
        // in drawing order.
        for (const auto& draw : widgets.scene.device.Record([&] { other.Draw(); }))
            for (size_t q = 0; q < draw.vertices.size(); q += 4)
                frames.push_back(Frame(&draw.vertices[q]));
        EXPECT_EQ(frames, c.frames) << c.checked << " " << c.moveIn;
    }
}

TEST_F(CheckBoxTest, ASizeGivenBeforeTheBoxIsBuiltIsKept) {
    auto widget =
        widgets.Read(R"(<CHECKBOX ID="4" TEXTURE="box.png"><SIZE>30 20</SIZE></CHECKBOX>)");
    // Checks that the CHECKBOX element produces this class; widget keeps ownership, so the pointer
    // is valid only as long as it is.
    auto* sized = dynamic_cast<ZC_GUI_CHECKBOX5*>(widget.get());
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->Quad(), nullptr);
    sized->LoadResources();
    ASSERT_NE(sized->Quad(), nullptr);
    // The size from the description must win over that of one frame, 200 / 5 = 40 by 40.
    EXPECT_FLOAT_EQ(sized->Quad()->QuadWidth(), 30.0f);
    EXPECT_FLOAT_EQ(sized->Quad()->QuadHeight(), 20.0f);
    EXPECT_EQ(sized->Area().width, 30.0f);
    sized->SetSize(50, 50);
    EXPECT_FLOAT_EQ(sized->Quad()->QuadWidth(), 50.0f);
    // Resizing moves the pivot along to half the new width, so the box stays centred on its
    // position.
    EXPECT_EQ(sized->transform.pivotX, 25.0f);
    // Unloading and loading keep the quad and take the texture once.
    sized->UnloadResources();
    EXPECT_EQ(widgets.scene.resources.References("box.png"), 1);  // the fixture's box
    sized->LoadResources();
    sized->LoadResources();
    EXPECT_EQ(widgets.scene.resources.References("box.png"), 2);
    EXPECT_FLOAT_EQ(sized->Quad()->QuadWidth(), 50.0f);
}

class SwitchTest : public CheckBoxTest {
protected:
    void SetUp() override {
        CheckBoxTest::SetUp();
        // A tenth of a second per update makes the length of a glide countable in updates.
        widgets.delta.Set(0.1f);
        toggle.SetPosition(500.0f, 300.0f, 0.0f);
        EXPECT_TRUE(toggle.IsChecked());
        // Until the first load there is no knob to place, so even an immediate change is ignored
        // and the switch stays checked.
        toggle.SetChecked(false, true);  // before its first load: nothing
        EXPECT_TRUE(toggle.IsChecked());
        toggle.LoadResources();
        ASSERT_TRUE(toggle.IsCreated());
    }

    // Relative to the centre of the track; KnobWorldX adds the position of the switch, 500.
    float KnobX() const { return toggle.Knob().transform->posX; }
    float KnobWorldX() const { return toggle.Knob().transform->GetWorld().posX; }

    ZC_GUI_CHECKBOX_IOS toggle{6, "track.png", "knob.png"};
};

TEST_F(SwitchTest, ChecksWithTheKnobAtTheLeftEnd) {
    // The knob stops with its edge at the end of the track: 88 / 2 - 36 / 2 = 26 from the centre.
    // On is the left end, at 500 - 26 = 474 in world coordinates.
    EXPECT_EQ(toggle.OnPosition().x, -26.0f);
    EXPECT_EQ(toggle.OffPosition().x, 26.0f);
    EXPECT_EQ(KnobWorldX(), 474.0f);
    const testkit::DrawnBox box = widgets.Draw(toggle);
    EXPECT_EQ(box.quads, 2);
    // The track alone sets the outer bounds, 500 - 44 and 500 + 44, since the knob stays within
    // it.
    EXPECT_FLOAT_EQ(box.left, 456.0f);
    EXPECT_FLOAT_EQ(box.right, 544.0f);
}

TEST_F(SwitchTest, AFlipGlidesForThreeTenthsAndIgnoresFlipsMeanwhile) {
    toggle.SetChecked(true, false);  // already checked
    EXPECT_TRUE(toggle.IsIdle());
    toggle.SetChecked(false, false);
    // The checked flag changes at once, while the knob is still on its way.
    EXPECT_FALSE(toggle.IsChecked());
    EXPECT_FALSE(toggle.IsIdle());
    toggle.SetChecked(true, false);  // ignored while moving
    EXPECT_FALSE(toggle.IsChecked());
    float last = KnobX();
    int frames = 0;
    // The limit of 10 keeps a glide that never finishes from hanging the test.
    while (!toggle.IsIdle() && frames < 10) {
        EXPECT_EQ(toggle.DispatchUpdate(), nullptr);
        EXPECT_GE(KnobX(), last);
        last = KnobX();
        ++frames;
    }
    EXPECT_TRUE(toggle.IsIdle());
    // Float sums of 0.1 can land just below or just above 0.3, so the glide may take three updates
    // or four.
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 4);
    EXPECT_FLOAT_EQ(KnobX(), 26.0f);
}

TEST_F(SwitchTest, AnImmediateSetPlacesTheKnobEvenWhileItMoves) {
    toggle.SetChecked(false, true);
    EXPECT_FLOAT_EQ(KnobX(), 26.0f);
    EXPECT_TRUE(toggle.IsIdle());
    toggle.SetChecked(true, false);
    // One update leaves the glide under way, so the immediate set below has a movement to cancel.
    toggle.DispatchUpdate();
    ASSERT_FALSE(toggle.IsIdle());
    toggle.SetChecked(false, true);  // the level starts with its tool, whatever was moving
    EXPECT_FALSE(toggle.IsChecked());
    EXPECT_TRUE(toggle.IsIdle());
    EXPECT_FLOAT_EQ(KnobX(), 26.0f);
    // Further updates must not revive the cancelled glide and carry the knob off its place.
    for (int i = 0; i < 5; ++i) toggle.DispatchUpdate();
    EXPECT_FLOAT_EQ(KnobX(), 26.0f);
}

TEST_F(SwitchTest, AnyKeyOverTheTrackFlipsIt) {
    // The track covers x 456 to 544 and y 280 to 320, so this point is inside, away from the knob
    // at the left end.
    widgets.input.MovePointer(530, 310);
    EXPECT_EQ(CodeOf(widgets.Press(toggle, 32)), GUI_EVENT_CLICK);
    EXPECT_FALSE(toggle.IsChecked());
    // The press has already flipped the switch and reported the click, so the release has nothing
    // to report.
    EXPECT_EQ(CodeOf(widgets.Release(toggle, 32)), -1);
    EXPECT_EQ(toggle.DispatchMouseMove(), nullptr);
    widgets.input.MovePointer(545, 310);  // just off the track
    EXPECT_EQ(CodeOf(widgets.Press(toggle)), -1);
}

TEST_F(SwitchTest, UnloadingGivesBothTexturesBack) {
    EXPECT_EQ(widgets.scene.resources.References("track.png"), 1);
    toggle.UnloadResources();
    EXPECT_EQ(widgets.scene.resources.References("track.png"), 0);
    EXPECT_EQ(widgets.scene.resources.References("knob.png"), 0);
    // After unloading, the knob sprite falls back to the default texture instead of keeping a
    // pointer to the released one.
    EXPECT_TRUE(IsDefaultTexture(toggle.Knob().texture));
    toggle.LoadResources();
    EXPECT_EQ(widgets.scene.resources.References("knob.png"), 1);
    // The checked state survives unloading, so the reload puts the knob back at the on position.
    EXPECT_FLOAT_EQ(KnobX(), -26.0f);
}
