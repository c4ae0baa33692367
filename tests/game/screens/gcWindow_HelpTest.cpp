// The help windows: the shipped ones and where their buttons lead, their pages and the page
// indicator, a page of "Help_Solving" starting the tutorial behind the fade, and help windows
// of small descriptions (one page, no pages, a "gui" that names no indicator, the close button).
#include "game/screens/gcWindow_Help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZCPagesItem.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "tests/game/screens/ScreenFixtures.h"
#include "tests/support/RecordingDevice.h"

namespace {

using screen_testing::Log;
using screen_testing::ShippedScreens;

// The fade and the options are no help windows, but the buttons and the page click lead to them,
// so they must be loaded too.
const std::vector<std::string> kHelpFiles = {"fade_transition.xml", "options.xml", "help.xml",
                                             "help_solving.xml",    "help_gameplay.xml",
                                             "help_tips.xml"};

// Loads the shipped help windows and stands in for the others they touch. Tests either call
// OnButton directly, to check where a button leads, or send pointer events through ClickAt when
// the position matters.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"GP_Menu", "Title", "Tutorial"}) screens.AddStandIn(name);
    }
    gcWindow_HelpEx* Help(const std::string& name) {
        return screens.Window<gcWindow_HelpEx>(name);
    }
    gcWindow_HelpEx* Open(const std::string& name) {
        screens.Windows().Show(name, true);
        // One frame lets the freshly shown window update before a test sends it input.
        screens.Frames(1);
        return Help(name);
    }
    // Fifteen frames are enough for a change of windows, the fade included, to run to its end.
    void Settle() { screens.Frames(15); }
    // A left click at a screen point, through the window as the manager passes it on.
    void ClickAt(ZAR::ZCWindow& window, int x, int y) {
        // The handlers take no position, so the shared input state has to be moved before the
        // window is told. The same goes for the press and the release below.
        input.MovePointer(x, y);
        window.OnMouseMove();
        input.Press(1);
        window.OnMouseDown(1);
        // The pass between press and release makes them two separate events, as they would be in
        // two frames.
        input.NextPass();
        input.Release(1);
        window.OnMouseUp(1);
        input.NextPass();
    }
    static ZAR::ZCGUI_PageNumber* Indicator(gcWindow_HelpEx& help) {
        // Null when the window has bound no indicator, so callers check it first.
        return help.Pages().PageNumber();
    }

    // Declared first, so the device exists before the screens are built and outlives them.
    testkit::RecordingDevice device;
    ShippedScreens screens{kHelpFiles};
    testkit::InputScope input;
};

}  // namespace

// Calls OnButton with the bare id, so the cases test where a button leads and not whether it can
// be hit.
TEST_F(HelpTest, EachButtonLeadsToItsHelpWindowOrBack) {
    const struct {
        const char* window;
        int32_t button;
        const char* leadsTo;  // none: the window stays
    } kCases[] = {
        {"Help", 3, "Help_Solving"},   {"Help", 4, "Help_Gameplay"},
        {"Help", 5, "Help_TipsTricks"}, {"Help", 6, "Options"},
        {"Help", 2, nullptr},  // the hub has no way back to itself
        {"Help_Solving", 2, "Help"},   {"Help_Solving", 3, "Options"},
        {"Help_Gameplay", 2, "Help"},  {"Help_TipsTricks", 3, "Options"},
        {"Help_Solving", 4, nullptr},  // the page indicator
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.window) + ", button " + std::to_string(c.button));
        gcWindow_HelpEx* help = Open(c.window);
        ASSERT_NE(help, nullptr);
        help->OnButton(c.button);
        Settle();
        // The whole list of shown windows is compared. That also proves that the help window has
        // closed when another one takes its place.
        EXPECT_EQ(screens.Shown(), c.leadsTo ? Log{c.leadsTo} : Log{c.window});
        // Everything still shown is hidden at once, so that the next case starts from an empty
        // screen and its list holds nothing of this one.
        for (const std::string& name : screens.Shown()) screens.Window(name)->Hide(true);
        Settle();
    }
}

// First the page count, indicator and headings of each window, then the two ways to turn a page
// tried on one of them: the drag must fail and the button must work.
TEST_F(HelpTest, TheShippedPagesTurnOnlyThroughTheIndicatorOnTheDesktop) {
    const struct {
        const char* window;
        int pages;
    } kWindows[] = {{"Help_Solving", 3}, {"Help_Gameplay", 4}, {"Help_TipsTricks", 3}};
    for (const auto& w : kWindows) {
        SCOPED_TRACE(w.window);
        gcWindow_HelpEx* help = Help(w.window);
        ASSERT_EQ(help->Pages().PageCount(), w.pages);
        ASSERT_NE(Indicator(*help), nullptr);
        EXPECT_EQ(Indicator(*help)->PageCount(), static_cast<uint32_t>(w.pages));
        EXPECT_TRUE(Indicator(*help)->visible);
        EXPECT_FALSE(help->Pages().IsDragEnabled());
        for (const ZAR::ZCPagesItem* item : help->Pages().Items()) {
            auto* heading = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(item->Root()->FindById(2));
            ASSERT_NE(heading, nullptr);
            EXPECT_FALSE(heading->Text().empty());
            // String keys contain "_txt_". Finding it in the heading would mean that the key was
            // not looked up in the string table.
            EXPECT_EQ(heading->Text().find(L"_txt_"), std::wstring::npos) << "a text, not a key";
        }
    }

    gcWindow_HelpEx* tips = Open("Help_TipsTricks");
    // A drag across the page moves nothing.
    input.MovePointer(700, 380);
    tips->OnMouseMove();
    input.Press(1);
    tips->OnMouseDown(1);
    input.NextPass();
    // Nine moves of 50 take the pointer from 700 to 250, with a frame after each, so a page that
    // could be dragged would have time to follow.
    for (int x = 650; x >= 250; x -= 50) {
        input.MovePointer(x, 380);
        tips->OnMouseMove();
        screens.Frames(1);
    }
    input.Release(1);
    tips->OnMouseUp(1);
    input.NextPass();
    Settle();
    EXPECT_EQ(tips->Pages().CurrentPage(), 0);
    // The indicator's next button turns the page.
    const ZAR::ZS_TRANSFORM3 next = Indicator(*tips)->NextButton()->transform.GetWorld();
    // The button is hit where it stands in the window, taken from its world transform, so the test
    // holds even if the layout changes.
    ClickAt(*tips, static_cast<int>(next.posX), static_cast<int>(next.posY));
    Settle();
    EXPECT_EQ(tips->Pages().CurrentPage(), 1);
    // The pages and the indicator each keep a current page, and the two must agree after the turn.
    EXPECT_EQ(Indicator(*tips)->GetCurrentPage(), 1);
}

TEST_F(HelpTest, OnAMobilePlatformThePagesAreDragged) {
    // The platform is set before the window is loaded again. The one loaded by the fixture was set
    // up for the desktop.
    screens.app.Edition().SetString("platform", "iOS");
    auto* tips = dynamic_cast<gcWindow_HelpEx*>(
        screens.Windows().LoadWindow("data/share/main/windows help_tips.xml"));
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->Pages().IsDragEnabled());
}

TEST_F(HelpTest, APageOfTheSolvingHelpStartsTheTutorialBehindTheFade) {
    // Two windows are already open, so that the test can see the switch close them along with the
    // help.
    screens.Windows().Show("Title", true);
    screens.Windows().Show("GP_Menu", true);
    gcWindow_HelpEx* solving = Open("Help_Solving");
    // A click in the middle of the page, away from the indicator's buttons.
    ClickAt(*solving, 512, 360);
    EXPECT_TRUE(screens.IsShown("Fade_Transition"));
    EXPECT_TRUE(screens.IsShown("GP_Menu")) << "the switch waits for the fade";
    Settle();
    // By now the title, the menu, the help and the fade itself must all have gone.
    EXPECT_EQ(screens.Shown(), Log{"Tutorial"});
    // If the callback stayed on the shared fade window, the next fade, whatever it was for, would
    // start the tutorial again.
    EXPECT_FALSE(screens.Window("Fade_Transition")->observers.showEnd.IsSet())
        << "the fade forgets the switch once it has run";

    // The same click in another help window does nothing.
    screens.Window("Tutorial")->Hide(true);
    Settle();
    gcWindow_HelpEx* gameplay = Open("Help_Gameplay");
    // The same point as before, so only the window differs. Starting the tutorial belongs to
    // "Help_Solving" alone.
    ClickAt(*gameplay, 512, 360);
    Settle();
    EXPECT_EQ(screens.Shown(), Log{"Help_Gameplay"});
}

namespace {

// Help windows of small descriptions over pages files of their own.
class HelpDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string item = R"(<item size="100 100"><GUI/></item>)";
        // The two files differ just in the number of items, one and three, to fall on either side
        // of the indicator's limit. Both are written before the repository is mounted.
        resources.Write("one.xml", "<pages cols=\"1\" rows=\"1\">" + item + "</pages>");
        resources.Write("three.xml", "<pages cols=\"1\" rows=\"1\">" + item + item + item +
                                         "</pages>");
        ASSERT_EQ(resources.Mount(""), 1);
    }
    template <class W>
    std::unique_ptr<W> Load(const std::string& pages, const std::string& gui = "") {
        // `pages` and `gui` are raw XML: the first goes beside the GUI element and the second
        // inside it. Both window types are momentary, so that opening and closing need no long
        // animation.
        return testkit::LoadTestWindow<W>("<window _name=\"Help_Test\" _typeOpen=\"SH_MOMENTAL\"" +
                                          std::string(" _typeClose=\"SH_MOMENTAL\">") + pages +
                                          "<GUI>" + gui + "</GUI></window>");
    }

    testkit::TestRepository resources;
};

// The indicator's id 4 is what the pages' "gui" attribute has to name. Tests break the link by
// naming 9 or by giving id 4 to a label.
constexpr const char* kIndicator =
    R"(<PAGE_NUMBER ID="4" FILE="dots.png"><BUTTONS><PREV TEXTURE="p.png" ID="30"/>)"
    R"(<NEXT TEXTURE="n.png" ID="31"/></BUTTONS></PAGE_NUMBER>)";

}  // namespace

// With one page there is nothing to turn, so the indicator is still bound but hidden. With three
// it shows.
TEST_F(HelpDescriptionTest, TheIndicatorShowsForMoreThanOnePageOnly) {
    auto one = Load<gcWindow_Help>(R"(<pages file="one.xml" gui="4"/>)", kIndicator);
    ASSERT_NE(one->Pages().PageNumber(), nullptr);
    EXPECT_FALSE(one->Pages().PageNumber()->visible);
    auto three = Load<gcWindow_Help>(R"(<pages file="three.xml" gui="4"/>)", kIndicator);
    EXPECT_EQ(three->Pages().PageCount(), 3);
    EXPECT_TRUE(three->Pages().PageNumber()->visible);
}

TEST_F(HelpDescriptionTest, WithoutPagesOrIndicatorThereIsNone) {
    // The indicator is in the description, but no pages element names it, so it must not be picked
    // up by its type alone.
    auto bare = Load<gcWindow_Help>("", kIndicator);
    EXPECT_TRUE(bare->Pages().Items().empty());
    EXPECT_EQ(bare->Pages().PageNumber(), nullptr);

    testing::internal::CaptureStderr();
    // Here id 4 exists but is a label. That is reported, and the pages must load all the same.
    auto label = Load<gcWindow_HelpEx>(
        R"(<pages file="three.xml" gui="4"/>)",
        R"(<WLABEL ID="4" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="x" FONT_COLOR="FF2E3A59"/>)");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("widget 4 is not a page indicator"),
              std::string::npos);
    EXPECT_EQ(label->Pages().PageNumber(), nullptr);
    EXPECT_EQ(label->Pages().PageCount(), 3);

    // No widget has id 9. The pages are left without an indicator even though one with id 4 is
    // there.
    auto elsewhere = Load<gcWindow_Help>(R"(<pages file="three.xml" gui="9"/>)", kIndicator);
    EXPECT_EQ(elsewhere->Pages().PageNumber(), nullptr);
}

TEST_F(HelpDescriptionTest, ThePlainHelpClosesByItsButtonAndTheExtendedByItsSettings) {
    ZAR::ZCWindowManager manager;
    // The manager takes over the window, so `help` is a plain pointer that is good for as long as
    // the manager lives.
    auto* help = static_cast<gcWindow_Help*>(
        manager.AddWindow(Load<gcWindow_Help>(R"(<pages file="one.xml"/>)")));
    manager.Show("Help_Test", true);
    // An id that is not the close button comes first, to show that the closing below is due to the
    // id and not to any click.
    help->OnButton(3);
    EXPECT_FALSE(help->IsHiding());
    help->OnButton(gcWindow_Help::kCloseId);
    // A momentary close may be over at once or still count as running, so either state is
    // accepted.
    EXPECT_TRUE(help->IsHiding() || !help->IsShown());

    // Settings without "gui_back" lead nowhere back.
    auto extended = Load<gcWindow_HelpEx>("");
    pugi::xml_document settings;
    settings.load_string(R"(<settings><p key="gui_close" value="2"/></settings>)");
    extended->OnLoadSettings(settings.document_element());
    // A key that is not given must stay absent rather than get a default value, since its absence
    // is what says that there is no way back.
    EXPECT_FALSE(extended->Settings().Has("gui_back"));
    EXPECT_EQ(extended->Settings().GetInt("gui_close"), 2);
}
