// The title screen and the title bar over the shipped windows: the profile-name dialog when
// there is no profile, the fade into the game, the exit question, the greeting and the
// change-profile line's box.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Instances.h"
#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/graphics/ZC_FONT.h"
#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/game/screens/ShippedGame.h"
#include "tests/support/WindowKit.h"

namespace {

using ZAR::ZC_GUI_BUTTON5;
using ZAR::ZCWindow_Editbox;

// DrawnIn picks recorded quads by colour, so kInk stands for the greeting and kInkSoft for the
// change line. The XML of ABarWithoutAFontLeavesOutItsLine spells these three values again as
// text, so both places have to change together.
constexpr uint32_t kInk = 0xFF2E3A59u;
constexpr uint32_t kInkSoft = 0xFF56627Fu;
constexpr uint32_t kTealDark = 0xFF1F7A73u;

class TitleTest : public ::testing::Test {
protected:
    void ShowTitle() {
        shipped.Windows().Show("Title");
        shipped.Frames(5);
    }
    // Play (1) or options (2) without a profile: the dialog, shown to its end.
    ZCWindow_Editbox* AskForName(int32_t button) {
        // The check is not fatal, so a test goes on even if the dialog fails to open. The returned
        // pointer is the fixture's own member, which is why callers may ignore it.
        shipped.Click("Title", button);
        shipped.Frames(5);
        EXPECT_TRUE(shipped.IsActive("Players_EditBox"));
        return dialog;
    }

    // The quads a text takes in a font of the fonts list.
    int Glyphs(const std::string& font, const std::wstring& text) {
        // The font is dereferenced at once, so it has to be in the list. Expected counts come from
        // the same layout data as the drawing, not from fixed numbers.
        return static_cast<int>(shipped.Runtime().fontLibrary.Find(font)->LayoutRects(text).size());
    }

    // This member has to stay first: the three pointers below are initialised from it, in
    // declaration order. They are plain pointers to its windows and must not be deleted here.
    screen_testing::ShippedGame shipped;
    gcWindow_Title* title = shipped.Window<gcWindow_Title>("Title");
    gcWindow_TitleTop* top = shipped.Window<gcWindow_TitleTop>("Title_Top");
    ZCWindow_Editbox* dialog = shipped.Window<ZCWindow_Editbox>("Players_EditBox");
};

TEST_F(TitleTest, FirstPlayAsksForANameThenMakesTheProfileAndFadesIntoTheGame) {
    ShowTitle();
    EXPECT_TRUE(shipped.IsActive("Title_Top")) << "the bar comes with the title";
    EXPECT_EQ(top->Greeting(), L"Hello! Who is playing?");

    AskForName(gcWindow_Title::kPlayId);
    EXPECT_EQ(dialog->GetText(), L"Player");
    EXPECT_EQ(dialog->OkButton()->State(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(dialog->CancelButton()->State(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_FALSE(dialog->ErrorLabel()->visible);
    EXPECT_EQ(top->CurrentColor(), top->NormalColor());

    // No frames run between this click and the checks up to the fade, so the profile, its saved
    // copy, the greeting and the start of the fade all have to come from the click itself.
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    ASSERT_NE(shipped.Game().CurrentPlayer(), nullptr);
    EXPECT_EQ(shipped.Game().CurrentPlayer()->name, L"Player");
    EXPECT_EQ(shipped.SavedProfiles(), (std::vector<std::string>{"Player"}));
    EXPECT_EQ(shipped.SavedCurrent(), "Player");
    EXPECT_EQ(top->PlayerName(), L"Player") << "the bar greets the new profile";
    EXPECT_TRUE(shipped.IsActive("Fade_Transition"));
    EXPECT_TRUE(shipped.IsActive("Title")) << "the title stays until the fade covers it";

    // Six frames are enough for the title and its bar to go; the fade itself is only required to
    // be gone after ten.
    shipped.Frames(6);
    EXPECT_FALSE(shipped.IsActive("Title"));
    EXPECT_FALSE(shipped.IsActive("Title_Top"));
    shipped.Frames(4);
    EXPECT_FALSE(shipped.IsActive("Fade_Transition"));
    // The fade window can still be found after it closes, so its end callback has to be cleared as
    // well, or it would still be set at the next showing.
    EXPECT_FALSE(shipped.Window<ZAR::ZCWindow>("Fade_Transition")->observers.showEnd.IsSet());
}

TEST_F(TitleTest, WithAProfileOptionsOpenAndPlayFadesAtOnce) {
    shipped.AddProfiles({L"Ann"});
    ShowTitle();
    shipped.Click("Title", gcWindow_Title::kOptionsId);
    EXPECT_TRUE(shipped.IsActive("Options"));
    shipped.Frames(5);
    // The options are modal: the title's buttons wait until they close.
    shipped.Click("Title", gcWindow_Title::kPlayId);
    // The click at the end of this test starts the fade without a frame in between, so this
    // negative check needs no frames either.
    EXPECT_FALSE(shipped.IsActive("Fade_Transition"));
    shipped.Click("Options", gcWindow_Options::kCancelId);
    shipped.Frames(5);
    ASSERT_FALSE(shipped.IsActive("Options"));

    shipped.Click("Title", gcWindow_Title::kPlayId);
    EXPECT_FALSE(shipped.IsActive("Players_EditBox"));
    EXPECT_TRUE(shipped.IsActive("Fade_Transition"));
}

TEST_F(TitleTest, ADefaultNameThatIsTakenIsRefusedFromTheStart) {
    shipped.AddProfiles({L"Other", L"Player"});
    // Removing Other leaves Player in the list but nobody current. Play therefore has to ask for a
    // name, and the dialog's default, Player, is already taken.
    shipped.Players().RemovePlayer(L"Other");
    ASSERT_EQ(shipped.Players().GetCurrentPlayer(), nullptr);
    ShowTitle();
    AskForName(gcWindow_Title::kPlayId);
    EXPECT_EQ(dialog->OkButton()->State(), ZC_GUI_BUTTON5::kDisabled);
    // Cancel can be used here, where a profile exists; in the first test, with an empty list, it
    // is disabled.
    EXPECT_EQ(dialog->CancelButton()->State(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_TRUE(dialog->ErrorLabel()->visible);
    EXPECT_EQ(dialog->LineBox()->TextColor(), dialog->errorTextColor);

    // OK is disabled, so the click must change nothing: the dialog stays and the list still holds
    // just Player.
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    EXPECT_TRUE(shipped.IsActive("Players_EditBox"));
    EXPECT_EQ(shipped.Players().Players().size(), 1u);
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kCancelId);
    shipped.Frames(5);
    EXPECT_FALSE(shipped.IsActive("Players_EditBox"));
    EXPECT_EQ(shipped.Players().GetCurrentPlayer(), nullptr);
    // Cancelling also drops what the play button was going to do next.
    EXPECT_FALSE(shipped.IsActive("Fade_Transition"));
}

TEST_F(TitleTest, TheNameDialogTakesTwentyCharactersAndRefusesAtOkWhatIsNoLongerFree) {
    ShowTitle();
    AskForName(gcWindow_Title::kOptionsId);
    // The typed letters follow the default text: Player is 6 characters, so 14 more fit, a to n,
    // and o to z are dropped to keep the limit of 20.
    shipped.Type(L"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(dialog->GetText(), L"Playerabcdefghijklmn");

    // Another profile takes the name while the dialog is open: OK refuses it when pressed.
    shipped.AddProfiles({L"Zed", L"Playerabcdefghijklmn"});
    // As in the test above, removing the first profile added leaves the taken name in the list
    // with no current player, so a wrongly accepted OK would show up as a current player.
    shipped.Players().RemovePlayer(L"Zed");
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    EXPECT_TRUE(shipped.IsActive("Players_EditBox"));
    EXPECT_EQ(shipped.Players().GetCurrentPlayer(), nullptr);
    EXPECT_EQ(dialog->OkButton()->State(), ZC_GUI_BUTTON5::kDisabled);

    // An empty name is refused even when the dialog reports it.
    dialog->resultDelegate(1, L"");
    // Calling the delegate directly skips the dialog's own checks, so the receiver has to refuse
    // the empty name too. The one profile counted is the one added while the dialog was open.
    EXPECT_EQ(shipped.Players().Players().size(), 1u);
    EXPECT_FALSE(shipped.IsActive("Options"));

    shipped.Click("Players_EditBox", ZCWindow_Editbox::kCancelId);
    shipped.Frames(5);
    // Opened again, the dialog starts from the default text and not from the 20 characters left
    // before. Player is free now, so OK makes that profile.
    AskForName(gcWindow_Title::kOptionsId);
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    ASSERT_NE(shipped.Game().CurrentPlayer(), nullptr);
    EXPECT_EQ(shipped.Game().CurrentPlayer()->name, L"Player");
    EXPECT_TRUE(shipped.IsActive("Options")) << "the follow-up of the options button";
    EXPECT_FALSE(shipped.IsActive("Fade_Transition"));
}

TEST_F(TitleTest, ExitAsksAndOnlyYesEndsTheMainLoop) {
    ShowTitle();
    shipped.Click("Title", gcWindow_Title::kExitId);
    shipped.Frames(5);
    shipped.Click("Confirm_Exit", ZAR::ZCWindow_Confirm::kNoId);
    shipped.Frames(5);
    // After No the title is active again, which the second half needs in order to ask once more.
    EXPECT_TRUE(ZAR::g_Settings->running);
    EXPECT_TRUE(shipped.IsActive("Title"));
    EXPECT_FALSE(shipped.IsActive("Confirm_Exit"));

    shipped.Click("Title", gcWindow_Title::kExitId);
    shipped.Frames(5);
    shipped.Click("Confirm_Exit", ZAR::ZCWindow_Confirm::kYesId);
    // No frames run after Yes, so the flag has to drop during the click.
    EXPECT_FALSE(ZAR::g_Settings->running);
}

// ---- the title bar ----

TEST_F(TitleTest, TheBarGreetsTheCurrentProfileInItsStyles) {
    shipped.AddProfiles({L"Ann"});
    ShowTitle();
    // Greeting gives the pattern with its placeholder still in it; the name is kept apart and
    // joined in only for drawing. That is why the quads below are counted against the finished
    // text, Hello, Ann!
    EXPECT_EQ(top->Greeting(), L"Hello, %s!");
    EXPECT_EQ(top->PlayerName(), L"Ann");
    EXPECT_EQ(top->ChangeText(), L"Change profile");
    const auto& draws = shipped.Record(*top);
    const testkit::DrawnBox greeting = shipped.DrawnIn(draws, kInk);
    const testkit::DrawnBox change = shipped.DrawnIn(draws, kInkSoft);
    EXPECT_EQ(greeting.quads, Glyphs("button", L"Hello, Ann!"));
    EXPECT_EQ(change.quads, Glyphs("body", L"Change profile"));
    // The 4 is a tolerance: the greeting's quads may reach less than 4 pixels below the top of the
    // change line.
    EXPECT_LT(greeting.bottom, change.top + 4) << "the change line under the greeting";
    EXPECT_NEAR((greeting.left + greeting.right) / 2, 512.0f, 2.0f);
    EXPECT_NEAR((change.left + change.right) / 2, 512.0f, 2.0f);
}

TEST_F(TitleTest, TheChangeLineHighlightsOnlyInsideItsBox) {
    ShowTitle();
    float x = 0, y = 0;
    top->TextOrigin(x, y);
    // The points below are written for this origin, so the test stops here if the layout has
    // moved.
    ASSERT_EQ(x, 512.0f);
    ASSERT_EQ(y, 48.0f);
    // hw: half the change text in the body font; hh 13 (line 26); H 33 (the button font's);
    // the box's centre line is y + 0.7 hh = 57.1, so it spans 44 < py < 103.
    const int hw = static_cast<int>(top->MediumStyle().font->MeasureLine(L"Change profile") / 2);
    // The points come in pairs around each edge, one pixel apart: 45 is inside and 44 outside, 102
    // inside and 103 outside, and the same at hw - 1 and hw on both sides. Each edge itself
    // therefore counts as outside.
    const struct {
        int px, py;
        bool over;
    } points[] = {
        {512, 80, true},       {512, 45, true},          {512, 44, false},
        {512, 102, true},      {512, 103, false},        {512 - hw + 1, 80, true},
        {512 - hw, 80, false}, {512 + hw - 1, 80, true}, {512 + hw, 80, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.px) + " " + std::to_string(p.py));
        shipped.MoveTo(p.px, p.py);
        // The colour has to follow the move at once, without a frame. Nobody is playing in this
        // test, so the highlight must not depend on a profile.
        EXPECT_EQ(top->CurrentColor(), p.over ? kTealDark : kInkSoft);
    }
}

TEST_F(TitleTest, AReleaseOnTheHighlightedLineChangesTheProfile) {
    ShowTitle();
    // This point is level with the change line but left of its box, so only the horizontal bounds
    // keep the release from acting.
    shipped.MoveTo(300, 80);
    shipped.Key(1);
    EXPECT_FALSE(shipped.IsActive("Players_EditBox")) << "not over the line";

    // Without a profile the line asks for a name first, then shows the profiles.
    shipped.ClickAt(512, 80);
    shipped.Frames(5);
    ASSERT_TRUE(shipped.IsActive("Players_EditBox"));
    // The pointer still rests at 512, 80, inside the box, so position alone does not decide the
    // highlight.
    EXPECT_EQ(top->CurrentColor(), kInkSoft) << "the dialog above drops the highlight";
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    // One click on OK both makes the profile and goes on to the profiles window, with no second
    // click on the line.
    EXPECT_EQ(shipped.Players().Players().size(), 1u);
    EXPECT_TRUE(shipped.IsActive("Players"));

    shipped.Frames(5);
    // The profiles window is closed first, so that the next click has to open it itself.
    shipped.Windows().FindWindow("Players")->Hide(true);
    shipped.Frames(2);
    ASSERT_FALSE(shipped.IsActive("Players"));
    shipped.ClickAt(512, 80);
    EXPECT_TRUE(shipped.IsActive("Players")) << "with a profile: straight to the profiles";
    EXPECT_FALSE(shipped.IsActive("Players_EditBox"));
}

TEST_F(TitleTest, ABarWithoutAFontLeavesOutItsLine) {
    const int greeting = Glyphs("button", L"Hello! Who is playing?");
    const int change = Glyphs("body", L"Change profile");
    // Each case leaves out one font or both. The line whose font is missing must draw no quads,
    // while the other keeps its full count.
    const struct {
        const char* fonts;
        int greetingQuads, changeQuads;
    } cases[] = {
        {R"(<font_big fntName="button" fntColor="FF2E3A59"/>)", greeting, 0},
        {R"(<font_med fntName="body" fntColor="FF56627F"/>)", 0, change},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fonts);
        auto bar = testkit::LoadTestWindow<gcWindow_TitleTop>(
            std::string(R"(<window _name="Bar"><GUI><PANEL ID="1" TEXTURE="panel.png"/></GUI>)") +
            R"(<settings text_color_highlight="FF1F7A73" shift="0 0">)" + c.fonts +
            "</settings></window>");
        // This bar is made outside the shipped window list, so the test activates and refreshes it
        // by hand before recording its draws.
        bar->Activate();
        bar->Refresh();
        const auto& draws = shipped.Record(*bar);
        EXPECT_EQ(shipped.DrawnIn(draws, kInk).quads, c.greetingQuads);
        EXPECT_EQ(shipped.DrawnIn(draws, kInkSoft).quads, c.changeQuads);
        float x = 0, y = 0;
        bar->TextOrigin(x, y);
        // Ten pixels below the origin lies inside the box whenever there is one, so the answer
        // depends on the change line's font alone.
        EXPECT_EQ(bar->IsOverChangeLine(x, y + 10), c.changeQuads > 0) << "a box only with a line";
    }
}

}  // namespace
