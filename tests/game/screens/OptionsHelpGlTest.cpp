// Headless frames of the options, the credits, the help (its first window and every page of
// the others) and the side bar, from the shipped files, over a pack's background as the player
// sees them (test-output/menu_*.png); every text fits its panel.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_Help.h"
#include "tests/game/screens/ScreenFixtures.h"
#include "tests/support/GlTestFixture.h"
#include "tests/support/ShippedArt.h"

namespace {

using screen_testing::ShippedScreens;

// The panels' paper colour as opaque ARGB; the frames are compared with it within a tolerance.
constexpr uint32_t kPaper = 0xfffbf6ea;

// The widest line of a label's text in its font.
uint32_t WidestLine(const ZAR::ZC_GUI_WLABEL& label) {
    // Each line is measured alone, since a text with line breaks is only as wide as its longest
    // line. An empty text gives 0.
    std::wstringstream lines(label.Text());
    uint32_t widest = 0;
    for (std::wstring line; std::getline(lines, line);)
        widest = std::max(widest, label.font.MeasureLine(line));
    return widest;
}

// Every label below the widget, checked against a width: a text (not its key) that fits.
void ExpectLabelsFit(ZAR::ZC_GUI_OBJECT* widget, float width) {
    // Other widgets are not measured, but their children are still visited because the recursion
    // stands outside this branch. Every label is held to the same width, wherever it sits in the
    // tree.
    if (auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(widget)) {
        // A text that still contains "_txt_" is a key that was never replaced by its translation.
        EXPECT_EQ(label->Text().find(L"_txt_"), std::wstring::npos) << "a key: label " << label->Id();
        EXPECT_LT(static_cast<float>(WidestLine(*label)), width) << "label " << label->Id();
    }
    for (ZAR::ZC_GUI_OBJECT* child : widget->Children()) ExpectLabelsFit(child, width);
}

class OptionsHelpGlTest : public testkit::GlTestFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the windows and the backdrop's texture need its GL
        // device.
        GlTestFixture::SetUp();
        screens = std::make_unique<ShippedScreens>(std::vector<std::string>{
            "fade_transition.xml", "options.xml", "credits.xml", "help.xml", "help_solving.xml",
            "help_gameplay.xml", "help_tips.xml", "sidebar.xml"});
        backdrop = std::make_unique<ZAR::G_SPRITE>("bg_pack_02.png");
        backdrop->SetHotSpot(0.0f, 0.0f, 0);
        backdrop->AcquireTexture();
        gcPlayer* anna = screens->AddPlayer(L"Anna");
        // Uneven volumes leave the sliders partly filled; the options test counts the teal of the
        // sound track at 0.8.
        anna->soundVolume = 0.8f;
        anna->musicVolume = 0.45f;
    }
    void TearDown() override {
        // The sprite and the windows are released while the GL device still exists, the reverse of
        // the order in SetUp.
        backdrop.reset();
        screens.reset();
        GlTestFixture::TearDown();
    }
    void Show(const std::string& name) {
        screens->Windows().Show(name, false);
        screens->Frames(12);
    }
    void Hide(const std::string& name) {
        screens->Window(name)->Hide(true);
        // The frames let the hidden window leave the active ones, so that it is not drawn into the
        // next picture.
        screens->Frames(2);
    }
    testkit::FrameImage Draw(const std::string& name) {
        BeginFrame(0xff444444);
        // The backdrop is drawn first so the windows cover it, and the pixels are read before the
        // frame ends.
        backdrop->Draw();
        screens->Windows().Render();
        testkit::FrameImage frame = CaptureFrame("menu_" + name);
        EndFrame();
        return frame;
    }

    std::unique_ptr<ShippedScreens> screens;
    std::unique_ptr<ZAR::G_SPRITE> backdrop;
    testkit::InputScope input;
};

}  // namespace

TEST_F(OptionsHelpGlTest, TheOptionsAndTheCredits) {
    Show("Options");
    ExpectLabelsFit(screens->Window("Options")->Root(), 560.0f);
    testkit::FrameImage frame = Draw("options");
    EXPECT_LE(testkit::ColourDistance(frame.Argb(700, 400), kPaper), 16) << "the panel";
    // The area is 320 by 30, or 9600 pixels, so 200 teal ones ask for a visible fill without
    // fixing its exact length.
    EXPECT_GT(testkit::CountNear(frame, 440, 220, 760, 250, 0xff2fa39a, 30), 200)
        << "the sound track filled most of its way";

    Show("Credits");
    ExpectLabelsFit(screens->Window("Credits")->Root(), 560.0f);
    frame = Draw("credits");
    EXPECT_LE(testkit::ColourDistance(frame.Argb(512, 384), kPaper), 16);
}

TEST_F(OptionsHelpGlTest, TheHelpAndEveryPage) {
    Show("Help");
    ExpectLabelsFit(screens->Window("Help")->Root(), 520.0f);
    Draw("help");
    Hide("Help");

    for (const char* name : {"Help_Solving", "Help_Gameplay", "Help_TipsTricks"}) {
        SCOPED_TRACE(name);
        auto* help = screens->Window<gcWindow_HelpEx>(name);
        ASSERT_NE(help, nullptr);
        Show(name);
        ExpectLabelsFit(help->Root(), 760.0f);
        for (int32_t page = 0; page < help->Pages().PageCount(); ++page) {
            SCOPED_TRACE(page);
            help->Pages().Slide().GoToPage(page);
            screens->Frames(12);
            // The frames above let the slide finish; without this check a page that never arrived
            // would be measured and drawn under the wrong number.
            ASSERT_EQ(help->Pages().CurrentPage(), page);
            ExpectLabelsFit(help->Pages().Items()[static_cast<size_t>(page)]->Root(), 720.0f);
            const testkit::FrameImage frame =
                Draw(std::string(name) + "_" + std::to_string(page + 1));
            // The area is 800 by 600, or 480000 pixels, so paper must cover over two fifths of it,
            // which leaves room for the page's text and pictures.
            EXPECT_GT(testkit::CountNear(frame, 112, 100, 912, 700, kPaper, 8), 200000)
                << "the panel and the page";
        }
        // Hidden before the next help opens, so that each picture shows one help window.
        Hide(name);
    }
}

TEST_F(OptionsHelpGlTest, TheSideBarBesideAScreen) {
    Show("Sidebar");
    // The captions inside the 106-pixel panel, 8 pixels clear of its edges.
    ExpectLabelsFit(screens->Window("Sidebar")->Root(), 90.0f);
    const testkit::FrameImage frame = Draw("sidebar");
    // Below the menu bars (they end at y 79), from y 90 to 754 and x 14 to 120.
    EXPECT_LE(testkit::ColourDistance(frame.Argb(67, 100), kPaper), 16) << "the bar's paper";
    EXPECT_LE(testkit::ColourDistance(frame.Argb(67, 744), kPaper), 16) << "the bar's paper";
    // Each point lies 6 pixels outside one edge: 84 above 90, 760 below 754, 8 left of 14 and 126
    // right of 120. Paper at one of them would mean that the bar is too large or out of place.
    for (const auto& [x, y] : {std::pair{67, 84}, {67, 760}, {8, 400}, {126, 400}})
        EXPECT_GT(testkit::ColourDistance(frame.Argb(x, y), kPaper), 16) << x << " " << y;
    // The strip from x 39 to 95 is centred on 67, the middle of the bar.
    EXPECT_GT(testkit::CountNear(frame, 39, 118, 95, 704, 0xff2fa39a, 30), 5000) << "its buttons";
}
