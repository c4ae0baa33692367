// The question a first level asks, drawn headless over a level's background as the player sees
// it (test-output/tutorial_question.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"
#include "tests/support/WindowKit.h"

namespace {

// With the margin taken off both sides, a line of text has to measure less than 560 - 2 * 24 =
// 512.
constexpr float kPanelWidth = 560.0f;
constexpr float kPanelMargin = 24.0f;

class TutorialQuestionGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        // The shipped windows come first because they own the resources into which the backgrounds
        // folder is mounted, and the sprite's texture is found there.
        shipped = std::make_unique<testkit::ShippedWindows>();
        testkit::MountShippedFolders(shipped->resources, {"data/share/main/backgrounds"});
        backdrop = std::make_unique<ZAR::G_SPRITE>("bg_pack_01.png");
        backdrop->SetHotSpot(0.0f, 0.0f, 0);
        backdrop->AcquireTexture();
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the sprite before the resources its texture came
        // from, and both before the base fixture is torn down.
        backdrop.reset();
        shipped.reset();
        GlTestFixture::TearDown();
    }

    std::unique_ptr<testkit::ShippedWindows> shipped;
    std::unique_ptr<ZAR::G_SPRITE> backdrop;
    testkit::InputScope input;
    testkit::FrameDeltaScope delta{1.0f / 60.0f};
};

}  // namespace

TEST_F(TutorialQuestionGlTest, ItsTextsFitThePanel) {
    auto* question = dynamic_cast<ZAR::ZCWindow_Confirm*>(
        shipped->manager.Show("GP_Tutorial_Question", true));
    ASSERT_NE(question, nullptr);
    // Thirty updates at 1/60 s give the window half a second to open before it is captured.
    for (int i = 0; i < 30; ++i) shipped->manager.Update();
    BeginFrame(0xff444444);
    // Drawn before the windows, so that the question lies over it.
    backdrop->Draw();
    shipped->manager.Render();
    const testkit::FrameImage frame = CaptureFrame("tutorial_question");
    EndFrame();

    for (int32_t id : {2, 6, 7, 8}) {
        auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(question->Root()->FindById(id));
        ASSERT_NE(label, nullptr) << id;
        // Text keys contain underscores, so an underscore in a label means that its key was shown
        // in place of a text. The shipped wording of these four labels therefore can't contain
        // one.
        EXPECT_EQ(label->Text().find(L'_'), std::wstring::npos) << "a text, not its key: " << id;
        EXPECT_LT(label->font.MeasureLine(label->Text()), kPanelWidth - 2 * kPanelMargin) << id;
    }
    // The panel's paper in the middle, the screen dimmed around it.
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 300), 0xfffbf6ea), 16);
}
