/*
 * Exercises the five in-game controls together through their set: the tool switch and the hint,
 * store, pause and reset-selection buttons. Each test starts the fixture's level, then sends
 * input, commands or hub events and reads the outcome from the delegate's actions, the fake
 * services' log, the count of quads drawn or the control's own state. Sliding and colour changes
 * need time, so tests run frames between an action and its result. A press returns kConsumed when
 * a control took it and 0 when none did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZC_GUI_CHECKBOX_IOS.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "tests/game/gameplay/ControlFixtures.h"

namespace controls_testing {
namespace {

using Strings = std::vector<std::string>;
using Slide = gcControl_ButtonHint::Slide;

constexpr int kConsumed = gcControl_Base::kConsumed;

// The texture rectangle the count sprite shows.
struct Rectangle {
    float u0, v0, u1, v1;
};

// Vertices 0 and 2 are opposite corners, so together they give the whole texture rectangle.
Rectangle CountRectangle(const gcControl_ButtonHint& hint) {
    const ZAR::ZS_VERTEX* v = hint.CountSprite().vertices;
    return {v[0].u, v[0].v, v[2].u, v[2].v};
}

TEST_F(ControlsTest, TheCountPictureIsTheCountAndFourOrMoreShowTheLastOne) {
    ASSERT_TRUE(Start());
    gcControl_ButtonHint& hint = *controls.Hint();
    EXPECT_FLOAT_EQ(hint.CountSprite().Width(), 10.0f);  // one fifth of the strip
    struct Case {
        uint32_t count;
        float u0;
    };
    // Each picture is a fifth of the strip, 0.2 wide. A count of 4 starts at 4 x 0.2 = 0.8, and 5
    // and 7 stay on that last picture.
    for (const Case& c : {Case{0, 0.0f}, Case{4, 0.8f}, Case{5, 0.8f}, Case{7, 0.8f}}) {
        controls.SetHintCount(c.count);
        const Rectangle r = CountRectangle(hint);
        EXPECT_FLOAT_EQ(r.u0, c.u0) << c.count;
        EXPECT_FLOAT_EQ(r.u1, c.u0 + 0.2f) << c.count;
        EXPECT_FLOAT_EQ(r.v0, 0.0f) << c.count;
        EXPECT_FLOAT_EQ(r.v1, 1.0f) << c.count;
    }
}

TEST_F(ControlsTest, NoHintsSwapTheHintButtonForTheStoreButton) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(2);
    Run(10);
    // Hint: background, halo, count sprite; the pause button and the switch's two quads.
    const int withHints = DrawnQuads();
    EXPECT_EQ(PressAt(200, 200), kConsumed);
    // The press only starts the slide out and plays the sound; the hint itself is asked for when
    // the slide ends.
    EXPECT_EQ(services.Take(), (Strings{"sound hint"}));

    controls.SetHintCount(0);
    Run(10);
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kOut);
    // Six quads before, three for the hint and three for the others. The hint's go and the store's
    // one comes, which leaves four.
    EXPECT_EQ(DrawnQuads(), withHints - 3 + 1);  // the store button instead
    EXPECT_EQ(controls.Store()->Button()->transform.posY, controls.Store()->ShownY());
    // Both buttons share the place 200 200, so the same press tells which of them is live.
    EXPECT_EQ(PressAt(200, 200), kConsumed);
    EXPECT_EQ(services.Take(), (Strings{"show Shop"}));

    controls.SetHintCount(1);
    Run(10);
    EXPECT_EQ(controls.Store()->Button()->transform.posY, controls.Store()->HiddenY());
    EXPECT_EQ(DrawnQuads(), withHints);
    // The count sprite has to return along with the button it belongs to.
    EXPECT_EQ(controls.Hint()->CountSprite().transform->posY, controls.Hint()->ShownY());
}

TEST_F(ControlsTest, ALevelStartedWithoutHintsTakesHintsGivenLater) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(0);
    Run(10);
    EXPECT_EQ(PressAt(200, 200), kConsumed);  // the store
    services.Take();
    // A refill: the hint button comes back and works.
    controls.SetHintCount(4);
    Run(10);
    EXPECT_EQ(PressAt(200, 200), kConsumed);
    EXPECT_EQ(services.Take(), (Strings{"sound hint"}));
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kOutForHint);
    // A second press while it slides out is not a second hint.
    EXPECT_EQ(PressAt(200, 200), 0);
    // The level controller is asked once the button is out of the way, so nothing has been used
    // yet.
    EXPECT_EQ(hintsUsed, 0);
    Run(10);
    EXPECT_EQ(hintsUsed, 1);
    // The level controller used none (no cell left): the button comes back by itself.
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kIn);
    Run(10);
    EXPECT_EQ(PressAt(200, 200), kConsumed);
}

TEST_F(ControlsTest, ABlockByCommandOutlastsARefill) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(0);
    // A block set by command is kept apart from running out of hints, so giving hints lifts the
    // second and not the first.
    controls.ExecuteCommand({"hint", "is_block", "true"});
    controls.SetHintCount(4);
    Run(10);
    EXPECT_EQ(PressAt(200, 200), 0);
    // Without a control's name in front, the command reaches every control.
    controls.ExecuteCommand({"is_block", "false"});
    EXPECT_EQ(PressAt(200, 200), kConsumed);
    // Every level starts unblocked.
    controls.ExecuteCommand({"is_block", "true"});
    hub.Fire(GEGame::kLevelStarted, false);
    for (int32_t id = 0; id < 5; ++id) EXPECT_FALSE(controls.Control(id)->IsBlocked()) << id;
}

TEST_F(ControlsTest, ARefillDuringTheSlideOutKeepsThePressedHint) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(1);
    Run(10);
    ASSERT_EQ(PressAt(200, 200), kConsumed);
    // The button is already on its way out for the pressed hint. The new count must not turn it
    // round, or the hint would be lost.
    controls.SetHintCount(5);
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kOutForHint);
    Run(10);
    EXPECT_EQ(hintsUsed, 1);
    // The callback used no hint, so the button is sliding back in.
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kIn);
}

TEST_F(ControlsTest, ALevelStartDropsAHintStillSlidingOut) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(2);
    Run(10);
    ASSERT_EQ(PressAt(200, 200), kConsumed);
    // The pending hint belonged to the level that was left, so it must not be spent in the new
    // one.
    hub.Fire(GEGame::kLevelStarted, false);  // the level was left, another one begins
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kIn);
    Run(10);
    EXPECT_EQ(hintsUsed, 0);
    EXPECT_EQ(PressAt(200, 200), kConsumed);
}

TEST_F(ControlsTest, APressAControlTakesEndsThePass) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(3);
    Run(10);
    // The hint button moved onto the switch: the switch, first in the set, takes the press.
    controls.Hint()->transform.posX = 100.0f;
    controls.Hint()->transform.posY = 100.0f;
    EXPECT_EQ(PressAt(100, 100), kConsumed);
    // One action and no hint sound: the hint button lies under the same point but is not offered
    // the press.
    EXPECT_EQ(delegate.actions, (std::vector<int32_t>{gcControl_Delegate::kToolSwitched}));
    EXPECT_FALSE(controls.IsFillTool());
    EXPECT_TRUE(services.Take().empty());  // no hint sound
    EXPECT_EQ(controls.Hint()->SlideState(), Slide::kIn);
}

TEST_F(ControlsTest, EveryLevelStartsWithTheFillTool) {
    ASSERT_TRUE(Start());
    controls.ExecuteCommand({"check_mode", "tool", "false"});
    Run(10);
    EXPECT_FALSE(controls.IsFillTool());
    // The command reports the switch like a press would.
    EXPECT_EQ(delegate.actions.size(), 1u);
    hub.Fire(GEGame::kLevelStarted, false);
    EXPECT_TRUE(controls.IsFillTool());
    // Going back to the fill tool is a change too, so the level start reports it as a second
    // action.
    EXPECT_EQ(delegate.actions.size(), 2u);
}

TEST_F(ControlsTest, TheSwitchHasItsTexturesAgainInTheNextLevel) {
    ASSERT_TRUE(Start());
    // The check box comes back as its base type, and the cast also proves that the file built the
    // sliding switch.
    auto* track = dynamic_cast<ZAR::ZC_GUI_CHECKBOX_IOS*>(controls.CheckMode()->CheckBox());
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(ZAR::IsDefaultTexture(track->Track().texture));
    controls.ReleaseTextures();
    // Released sprites fall back to the default texture. The same object is then textured again
    // without another load.
    EXPECT_TRUE(ZAR::IsDefaultTexture(track->Track().texture));
    controls.AcquireTextures();
    EXPECT_FALSE(ZAR::IsDefaultTexture(track->Track().texture));
}

TEST_F(ControlsTest, TheResetButtonFocusesWhileAStrokeIsUnderWay) {
    ASSERT_TRUE(Start());
    gcControl_ButtonResetSelection& reset = *controls.ResetSelection();
    MoveTo(400, 100);
    EXPECT_FALSE(reset.IsFocused());  // idle: no focus
    // The event carries no element here; its arrival is enough to activate the button.
    hub.FireSelection(GEGame::kSelectionBegun, static_cast<gcElement*>(nullptr), GEElement::Square);
    EXPECT_TRUE(reset.IsActive());
    // The move is sent again so that the button sees the pointer while it is active.
    MoveTo(400, 100);
    EXPECT_TRUE(reset.IsFocused());
    Run(5);
    // The colour tells the state: end while focused, middle while active without focus, begin
    // while idle. The change takes 0.2 s, so five frames of 0.1 s finish it.
    EXPECT_EQ(reset.Animation().vertices[0].color, reset.EndColor());
    MoveTo(300, 300);
    EXPECT_FALSE(reset.IsFocused());
    Run(5);
    EXPECT_EQ(reset.Animation().vertices[0].color, reset.MiddleColor());
    // Released off the button nothing happens; over it (its far corner counts) it resets.
    EXPECT_EQ(ReleaseAt(600, 600), 0);
    EXPECT_TRUE(delegate.actions.empty());
    // The button is 16 wide and centred on 400 100, so 408 108 is its very corner. The release
    // outside left it active, which is why this one still resets.
    EXPECT_EQ(ReleaseAt(408, 108), kConsumed);
    EXPECT_EQ(delegate.actions, (std::vector<int32_t>{gcControl_Delegate::kResetSelection}));
    EXPECT_FALSE(reset.IsActive());
    EXPECT_FALSE(reset.IsFocused());
    Run(5);
    EXPECT_EQ(reset.Animation().vertices[0].color, reset.BeginColor());
}

TEST_F(ControlsTest, TheResetButtonKeepsItsStateIntoTheNextLevel) {
    ASSERT_TRUE(Start());
    hub.FireSelection(GEGame::kSelectionBegun, static_cast<gcElement*>(nullptr), GEElement::Square);
    MoveTo(400, 100);
    // A level start clears blocks and the tool, but leaves this button active and focused.
    hub.Fire(GEGame::kLevelStarted, false);
    delegate.actions.clear();
    EXPECT_TRUE(controls.ResetSelection()->IsActive());
    EXPECT_TRUE(controls.ResetSelection()->IsFocused());
    controls.ExecuteCommand({"reset_selection", "focus", "false"});
    EXPECT_FALSE(controls.ResetSelection()->IsFocused());
    // The command works without focus, which the command before it took away.
    controls.ExecuteCommand({"reset_selection", "reset"});
    EXPECT_EQ(delegate.actions, (std::vector<int32_t>{gcControl_Delegate::kResetSelection}));
}

TEST_F(ControlsTest, AReleaseOnTheIdleResetButtonShowsTheFeedbackThatHidesItself) {
    ASSERT_TRUE(Start());
    // The release shows the feedback but is not consumed, so it stays available to others.
    EXPECT_EQ(ReleaseAt(400, 100), 0);
    EXPECT_EQ(services.Take(), (Strings{"show GP_FeedBack_Reset", "observe GP_FeedBack_Reset"}));
    services.FinishShow("GP_FeedBack_Reset");
    // When the show ends, the observer hides the window and then removes itself, leaving an empty
    // closure behind.
    EXPECT_EQ(services.Take(), (Strings{"hide GP_FeedBack_Reset", "clear GP_FeedBack_Reset"}));
    EXPECT_EQ(services.observers["GP_FeedBack_Reset"].function, nullptr);
    // Without the window nothing is set on it.
    services.windows.clear();
    EXPECT_EQ(ReleaseAt(400, 100), 0);
    // The failed show is logged, and no observer follows it.
    EXPECT_EQ(services.Take(), (Strings{"show GP_FeedBack_Reset"}));
    EXPECT_TRUE(delegate.actions.empty());
}

TEST_F(ControlsTest, TheHiddenPauseButtonStillPauses) {
    ASSERT_TRUE(Start());
    const int quads = DrawnQuads();
    controls.ExecuteCommand({"pause", "visible", "false"});
    // The pause button takes the command but is drawn as before, and it still opens the menu.
    EXPECT_EQ(DrawnQuads(), quads);
    EXPECT_EQ(PressAt(300, 100), kConsumed);
    EXPECT_EQ(ReleaseAt(300, 100), kConsumed);
    EXPECT_EQ(services.Take(), (Strings{"show GP_Menu"}));
}

TEST_F(ControlsTest, AHiddenHintButtonIsNotDrawnButWorks) {
    ASSERT_TRUE(Start());
    controls.SetHintCount(2);
    Run(10);
    const int quads = DrawnQuads();
    controls.ExecuteCommand({"hint", "visible", "false"});
    // Background, halo and count sprite go together.
    EXPECT_EQ(DrawnQuads(), quads - 3);
    EXPECT_EQ(PressAt(200, 200), kConsumed);
}

TEST_F(ControlsTest, MalformedControlWordsSayWhyAndChangeNothing) {
    ASSERT_TRUE(Start());
    // Covers no words at all, a lacking or surplus word, an unknown property and an unknown
    // control.
    const std::vector<gameplay::CommandWords> bad = {
        {},
        {"is_block"},
        {"is_block", "true", "now"},
        {"hint"},
        {"hint", "visible"},
        {"hint", "visible", "false", "now"},
        {"hint", "glow", "true"},
        {"check_mode", "tool"},
        {"reset_selection", "focus"},
        {"reset_selection", "reset", "now"},
        {"lamp", "visible", "false"},
    };
    for (const gameplay::CommandWords& words : bad) {
        testing::internal::CaptureStderr();
        controls.ExecuteCommand(words);
        const std::string said = testing::internal::GetCapturedStderr();
        // One line break means exactly one message for each bad command.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    for (int32_t id = 0; id < 5; ++id) {
        EXPECT_FALSE(controls.Control(id)->IsBlocked()) << id;
        EXPECT_TRUE(controls.Control(id)->IsVisible()) << id;
    }
    EXPECT_TRUE(controls.IsFillTool());
    EXPECT_TRUE(delegate.actions.empty());
}

class ControlsLoadTest : public ControlsTest {};

TEST_F(ControlsLoadTest, EveryControlLoadsAndEachFailureIsReported) {
    WriteFiles("<pause/>");  // no button
    // Set after WriteFiles, which would put "check.xml" back under this key.
    gameplaySettings.SetString("check_mode", "unticked.xml");
    scene.scene.resources.Write("unticked.xml",
                                "<check><IMAGE ID='0' TEXTURE='knob.png'/></check>");
    testing::internal::CaptureStderr();
    // The load as a whole fails, yet Start goes on, so the remaining controls can be examined.
    EXPECT_FALSE(Start());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"pause\" did not load"), std::string::npos) << said;
    EXPECT_NE(said.find("no check box or switch of id 0"), std::string::npos) << said;
    // The controls after the pause button loaded all the same.
    ASSERT_NE(controls.Store()->Button(), nullptr);
    EXPECT_TRUE(controls.ResetSelection()->IsLoaded());
    // Without its check box the check mode leaves the fill tool on the left button.
    EXPECT_TRUE(controls.IsFillTool());
    controls.ExecuteCommand({"check_mode", "tool", "false"});
    // With no check box to flip, the command leaves the tool as it was.
    EXPECT_TRUE(controls.IsFillTool());
}

TEST_F(ControlsLoadTest, AMissingFileIsTheFatalLoadErrorOfItsKey) {
    gameplaySettings.SetString("store_button", "absent.xml");
    // While this object lives, a fatal load error arrives as an exception the test can catch.
    testkit::FatalLoadErrorsThrow throws;
    try {
        Start();
        FAIL() << "no fatal load error";
    } catch (const testkit::FatalLoad& error) {
        // The error names the settings key with its "gameplay." prefix, not the file that could
        // not be opened.
        EXPECT_STREQ(error.what(), "gameplay.store_button");
    }
}

}  // namespace
}  // namespace controls_testing
