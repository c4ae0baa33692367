// The game's window files through the engine's readers: the engine's dialogs and the fade are
// described as they must be. (The whole game's data check, tests/game/screens, holds every
// window to its pictures, fonts, texts and classes.)
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/WindowKit.h"

using namespace ZAR;

namespace {

class ShippedWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        shipped = std::make_unique<testkit::ShippedWindows>();
        complaints = testing::internal::GetCapturedStderr();
    }
    ZCWindow* Window(const std::string& name) {
        ZCWindow* window = shipped->manager.FindWindow(name);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    testkit::RecordingDevice device;
    std::unique_ptr<testkit::ShippedWindows> shipped;
    std::string complaints;
};

}  // namespace

TEST_F(ShippedWindowsTest, TheDialogsFindTheirWidgets) {
    EXPECT_EQ(complaints, "");
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(Window("Confirm_Exit"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->Label(), nullptr);
    EXPECT_EQ(confirm->Label()->Text(), L"Do you want to quit the game?") << "localised at load";
    for (int32_t id : {3, 4, 5})
        EXPECT_NE(dynamic_cast<ZC_GUI_BUTTON5*>(confirm->Root()->FindById(id)), nullptr) << id;
    EXPECT_TRUE(confirm->modal);

    auto* box = dynamic_cast<ZCWindow_Editbox*>(Window("Players_EditBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->LineBox(), nullptr);
    EXPECT_NE(box->OkButton(), nullptr);
    EXPECT_NE(box->CancelButton(), nullptr);
    EXPECT_NE(box->ErrorLabel(), nullptr);
    EXPECT_EQ(box->LineBox()->maxCharacters, 20u);
    EXPECT_EQ(box->textColor, 0xFF2E3A59u);
    EXPECT_EQ(box->errorTextColor, 0xFFE5675Au);
    EXPECT_TRUE(box->modal);
}

TEST_F(ShippedWindowsTest, TheFadeFadesThroughItsBackgroundAboveEverything) {
    ZCWindow* fade = Window("Fade_Transition");
    ASSERT_NE(dynamic_cast<ZCWindow_Simple*>(fade), nullptr);
    EXPECT_EQ(fade->openKind, SH_FADE);
    EXPECT_EQ(fade->closeKind, SH_FADE);
    ASSERT_NE(fade->background, nullptr);
    EXPECT_EQ(fade->startColor >> 24, 0u);
    EXPECT_EQ(fade->endColor >> 24, 255u);
    EXPECT_EQ(fade->startColor & 0xFFFFFFu, fade->endColor & 0xFFFFFFu) << "one colour fading";
    EXPECT_FLOAT_EQ(fade->background->Width(), 1024.0f);
    for (const auto& other : shipped->manager.Windows())
        if (other.get() != fade) {
            EXPECT_GT(fade->layer, other->layer) << other->name;
        }

    testkit::FrameDeltaScope frame(0.05f);
    auto alpha = [&] { return fade->background->vertices[0].color >> 24; };
    shipped->manager.Show("Fade_Transition");
    EXPECT_EQ(alpha(), 0u);
    for (int i = 0; i < 4; ++i) shipped->manager.Update();
    EXPECT_GT(alpha(), 60u);
    EXPECT_LT(alpha(), 200u);
    for (int i = 0; i < 6; ++i) shipped->manager.Update();
    EXPECT_EQ(alpha(), 255u);
    EXPECT_FALSE(fade->IsInTransition());
    fade->Hide(false);
    for (int i = 0; i < 10; ++i) shipped->manager.Update();
    EXPECT_EQ(alpha(), 0u);
    EXPECT_TRUE(shipped->manager.ActiveWindows().empty());
}
