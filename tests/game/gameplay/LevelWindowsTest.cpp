// The level's windows over the real window manager and the shipped window files: the
// confirmations after a loss (their delay, their show-end, their answers, a window closed
// without one) and the controls' windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/gameplay/LevelConfirmations.h"
#include "game/gameplay/WindowControlServices.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

namespace {

using ZAR::ZCWindow_Confirm;

// Joins the real manager, the shipped windows and a confirmations object, with callbacks that
// append to one list, so a test can compare both what was said and in which order. Members are
// built from top to bottom: the device precedes the windows, and the confirmations come after the
// manager whose address they take.
class LevelWindowsTest : public ::testing::Test {
protected:
    // Window frames of 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) shipped.manager.Update();
    }
    // Gives null both for an unknown name and for a window of another type.
    ZCWindow_Confirm* Confirm(const std::string& name) {
        return dynamic_cast<ZCWindow_Confirm*>(shipped.manager.FindWindow(name));
    }
    // The delay is 2 s, which is 20 frames at the fixture's 0.1 s step. The return value tells
    // whether the question was accepted; the answers arrive later through the list.
    bool Ask(const std::string& name) {
        return confirmations.Ask(
            name, 2.0f, [this] { heard.push_back("shown"); },
            [this](int32_t answer) { heard.push_back("answer " + std::to_string(answer)); });
    }

    testkit::RecordingDevice device;
    testkit::ShippedWindows shipped;
    testkit::FrameDeltaScope delta{0.1f};
    LevelConfirmations confirmations{&shipped.manager};
    std::vector<std::string> heard;
};

// Each row pairs a window with its exact question and the button ids it must have. The last window
// offers only 3 and 5.
TEST_F(LevelWindowsTest, TheConfirmationsAfterALossAreShipped) {
    const struct {
        const char* name;
        const wchar_t* question;
        std::vector<int32_t> buttons;
    } windows[] = {
        {"Confirm_SecondChance", L"Try this picture again from the start?", {3, 4, 5}},
        {"Confirm_Restart_Finish", L"Start this level again?", {3, 4, 5}},
        {"confirm_restart_health_is_empty", L"A new life comes in a while.", {3, 5}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        ZCWindow_Confirm* confirm = Confirm(w.name);
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(confirm->modal);
        ASSERT_NE(confirm->Label(), nullptr);
        EXPECT_EQ(confirm->Label()->Text(), w.question);
        // The cast fails for a missing id as well as for a widget that is not a button, so one
        // check covers both.
        for (int32_t id : w.buttons)
            EXPECT_NE(dynamic_cast<ZAR::ZC_GUI_BUTTON5*>(confirm->Root()->FindById(id)), nullptr)
                << id;
    }
}

TEST_F(LevelWindowsTest, AConfirmationShowsAfterItsDelayAndAnswersOnce) {
    ASSERT_TRUE(Ask("Confirm_SecondChance"));
    ZCWindow_Confirm* confirm = Confirm("Confirm_SecondChance");
    EXPECT_EQ(confirm->showDelay, 2.0f);
    EXPECT_TRUE(confirmations.IsPending("Confirm_SecondChance"));
    // 19 frames are 1.9 s, just short of the delay. The 10 after them reach 2.9 s, which leaves
    // time for the show to end as well.
    Run(19);
    EXPECT_TRUE(heard.empty()) << "still waiting for its delay";
    Run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown"}));
    // The answer is heard at once, before another frame runs, and kNoId arrives as -1. That keeps
    // it apart from the 0 heard when a window closes unanswered.
    confirm->OnButton(ZCWindow_Confirm::kNoId);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "answer -1"}));
    Run(10);
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_FALSE(confirmations.IsPending("Confirm_SecondChance"));
    EXPECT_EQ(heard.size(), 2u) << "the hide after the answer says nothing more";
    // The observer is gone once the window has hidden, so a later hide of the same window cannot
    // reach this question's callbacks.
    EXPECT_FALSE(confirm->observers.hideEnd.IsSet());
}

TEST_F(LevelWindowsTest, AConfirmationClosedWithoutAnAnswerIsACancel) {
    ASSERT_TRUE(Ask("Confirm_Restart_Finish"));
    Run(30);
    ZAR::ZCWindow* shown = shipped.manager.FindActiveWindow("Confirm_Restart_Finish");
    ASSERT_NE(shown, nullptr);
    // Hides the window directly, without going through OnButton, so the answer 0 can only come
    // from the hide itself.
    shown->Hide(false);
    Run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "answer 0"}));
    EXPECT_FALSE(confirmations.IsPending("Confirm_Restart_Finish"));
}

TEST_F(LevelWindowsTest, OnlyAConfirmationWindowIsAsked) {
    // Stderr is captured because a refusal writes a message. The text is only required to be
    // non-empty, and the refused window must not become active.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Ask("Fade_Transition"));
    EXPECT_FALSE(Ask("GP_Finish"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(shipped.manager.FindActiveWindow("Fade_Transition"), nullptr);
    // Without a manager the question is refused, and empty callbacks are accepted.
    LevelConfirmations without(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(without.Ask("Confirm_SecondChance", 2.0f, {}, {}));
    testing::internal::GetCapturedStderr();
}

TEST_F(LevelWindowsTest, TheControlsReachWindowsByName) {
    WindowControlServices services(&shipped.manager, nullptr);
    int shownEnds = 0;
    // The closure carries the counter's address as its void pointer, so the counter has to outlive
    // the window's show.
    EXPECT_TRUE(services.SetShowEndObserver(
        "GP_FeedBack_Reset", ZAR::Closure<void()>(&shownEnds, [](void* count) {
            ++*static_cast<int*>(count);
        })));
    EXPECT_TRUE(services.ShowWindow("GP_FeedBack_Reset"));
    EXPECT_NE(shipped.manager.FindActiveWindow("GP_FeedBack_Reset"), nullptr);
    Run(10);
    EXPECT_EQ(shownEnds, 1);
    services.HideWindow("GP_FeedBack_Reset");
    Run(30);
    EXPECT_EQ(shipped.manager.FindActiveWindow("GP_FeedBack_Reset"), nullptr);

    // Unknown names give false from the calls that return something, while hiding and playing a
    // sound merely have to return.
    EXPECT_FALSE(services.ShowWindow("No_Such_Window"));
    EXPECT_FALSE(services.SetShowEndObserver("No_Such_Window", {}));
    services.HideWindow("No_Such_Window");
    services.PlaySound("hint");  // no sound library: nothing
    WindowControlServices none(nullptr, nullptr);
    EXPECT_FALSE(none.ShowWindow("GP_FeedBack_Reset"));
}

}  // namespace
