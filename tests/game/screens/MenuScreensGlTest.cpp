// Headless frames of the title screen (with and without a profile) and the profiles window
// (three profiles, one Cyrillic, one with "%s" in its name) from the shipped files, written
// under test-output/.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/game/screens/ShippedGame.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"

namespace {

constexpr uint32_t kInk = 0xFF2E3A59u;
constexpr uint32_t kTeal = 0xFF2FA39Au;
constexpr uint32_t kTealDark = 0xFF1F7A73u;
constexpr uint32_t kPaper = 0xFFFBF6EAu;

class MenuScreensGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        GlTestFixture::SetUp();
        shipped = std::make_unique<screen_testing::ShippedGame>();
    }
    void TearDown() override {
        shipped.reset();
        GlTestFixture::TearDown();
    }
    testkit::FrameImage Capture(const std::string& name) {
        BeginFrame(0xff444444);
        shipped->Windows().Render();
        return CaptureFrame(name);
    }
    void ShowTitle() {
        shipped->Windows().Show("Title");
        shipped->Frames(6);
    }

    std::unique_ptr<screen_testing::ShippedGame> shipped;
};

}  // namespace

TEST_F(MenuScreensGlTest, TheTitleWithoutAProfile) {
    ShowTitle();
    const testkit::FrameImage frame = Capture("menu_title_no_profile");
    // The greeting on the bar's card at the top, the three teal buttons under the logo.
    EXPECT_GT(testkit::CountNear(frame, 300, 30, 724, 64, kInk, 40), 150);
    EXPECT_GT(testkit::CountNear(frame, 400, 390, 624, 620, kTeal, 30), 20000);
    EndFrame();
}

TEST_F(MenuScreensGlTest, TheTitleGreetsTheProfileAndHighlightsTheChangeLine) {
    shipped->AddProfiles({L"Борис"});
    ShowTitle();
    shipped->MoveTo(512, 80);
    ASSERT_EQ(shipped->Window<gcWindow_TitleTop>("Title_Top")->CurrentColor(), kTealDark);
    const testkit::FrameImage frame = Capture("menu_title_profile");
    EXPECT_GT(testkit::CountNear(frame, 400, 66, 624, 96, kTealDark, 30), 100);
    EndFrame();
}

TEST_F(MenuScreensGlTest, TheProfilesWithThreeNames) {
    shipped->AddProfiles({L"Ann", L"Борис", L"50%s"});
    shipped->Players().SelectPlayer(L"Борис");
    ShowTitle();
    shipped->Windows().Show("Players");
    shipped->Frames(6);
    auto* players = shipped->Window<gcWindow_Players>("Players");
    ASSERT_EQ(players->List()->Rows().size(), 3u);
    const testkit::FrameImage frame = Capture("menu_players");
    EXPECT_GT(testkit::CountNear(frame, 352, 200, 672, 380, kPaper, 20), 10000);
    EndFrame();

    // The question about "50%s" shows the name as it stands.
    players->List()->SelectText(L"50%s");
    shipped->Click("Players", gcWindow_Players::kDeleteId);
    shipped->Frames(6);
    const testkit::FrameImage question = Capture("menu_players_delete");
    EXPECT_GT(testkit::CountNear(question, 440, 366, 584, 400, kTealDark, 30), 150);
    EndFrame();
}

TEST_F(MenuScreensGlTest, TheNameDialogOverTheTitle) {
    ShowTitle();
    shipped->Click("Title", 1);
    shipped->Frames(6);
    Capture("menu_title_name_dialog");
    EndFrame();
}
