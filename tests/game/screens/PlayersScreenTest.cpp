// The profiles window and its delete confirmation over the shipped windows: the list and the
// buttons at every show, new, delete (the profile asked about, the current one), select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/game/screens/ShippedGame.h"

namespace {

using ZAR::ZC_GUI_BUTTON5;
using ZAR::ZCWindow_Editbox;
using Names = std::vector<std::wstring>;

// `shipped` is declared first because the three window pointers are looked up in it while the
// fixture is built. They point to windows the game owns, and the tests reuse them across hides and
// shows.
class PlayersTest : public ::testing::Test {
protected:
    // The title with the profiles window over it, both shown to their end.
    void ShowPlayers(const Names& profiles) {
        // The profiles go in before the show, because the list is filled when the window is shown.
        shipped.AddProfiles(profiles);
        shipped.Windows().Show("Title");
        shipped.Windows().Show("Players");
        shipped.Frames(5);
    }
    void Answer(int32_t button) {
        // These frames let the question finish opening before it is clicked, and those after the
        // click let it close.
        shipped.Frames(5);
        shipped.Click("Players_Confirm_Del", button);
        shipped.Frames(5);
    }
    // A list without a selection gives "-", as Current() does without a current profile, so both
    // compare as plain strings.
    std::wstring Selected() const { return players->List()->GetSelectedText().value_or(L"-"); }
    std::wstring Current() {
        const ZCPlayer* current = shipped.Players().GetCurrentPlayer();
        return current ? current->name : L"-";
    }

    screen_testing::ShippedGame shipped;
    gcWindow_Players* players = shipped.Window<gcWindow_Players>("Players");
    gcWindow_ConfirmEx* confirm = shipped.Window<gcWindow_ConfirmEx>("Players_Confirm_Del");
    gcWindow_TitleTop* top = shipped.Window<gcWindow_TitleTop>("Title_Top");
};

TEST_F(PlayersTest, EveryShowListsTheProfilesAroundTheCurrentOne) {
    shipped.AddProfiles({L"Ann", L"Boris", L"Cleo"});
    shipped.Players().SelectPlayer(L"Boris");
    ShowPlayers({});
    EXPECT_EQ(players->List()->Rows(), (Names{L"Ann", L"Boris", L"Cleo"}));
    EXPECT_EQ(Selected(), L"Boris");
    for (ZC_GUI_BUTTON5* button :
         {players->NewButton(), players->DeleteButton(), players->SelectButton()})
        EXPECT_EQ(button->State(), ZC_GUI_BUTTON5::kNormal);

    players->Hide(true);
    shipped.Frames(2);
    shipped.AddProfiles({L"Dora"});
    shipped.Windows().Show("Players");
    EXPECT_EQ(players->List()->Rows().size(), 4u) << "rebuilt at the next show";
}

TEST_F(PlayersTest, AFullListTakesNoNewProfileUntilOneIsDeleted) {
    // Six profiles (a file may hold more than the window makes): the list shows five.
    ShowPlayers({L"A", L"B", L"C", L"D", L"E", L"F"});
    ASSERT_EQ(players->List()->RowLimit(), 5u);
    EXPECT_EQ(players->List()->Rows(), (Names{L"A", L"B", L"C", L"D", L"E"}));
    EXPECT_EQ(players->NewButton()->State(), ZC_GUI_BUTTON5::kDisabled);
    shipped.Click("Players", gcWindow_Players::kNewId);
    EXPECT_FALSE(shipped.IsActive("Players_EditBox"));
    EXPECT_FALSE(players->AddProfile(L"G")) << "no profile the list could not show";
    EXPECT_EQ(shipped.Players().Players().size(), 6u);

    // One deletion would leave five profiles, still a full list, so two are needed: 6 - 2 = 4. The
    // selection falls back to the first row after a deletion, so A and then B go, and F, which had
    // no row before, comes into view.
    for (int deleted = 1; deleted <= 2; ++deleted) {
        shipped.Click("Players", gcWindow_Players::kDeleteId);
        Answer(ZAR::ZCWindow_Confirm::kYesId);
    }
    EXPECT_EQ(players->List()->Rows(), (Names{L"C", L"D", L"E", L"F"}));
    EXPECT_NE(players->NewButton()->State(), ZC_GUI_BUTTON5::kDisabled);
}

TEST_F(PlayersTest, ANewProfileIsListedSelectedAndSavedButNotMadeCurrent) {
    ShowPlayers({L"Ann"});
    shipped.Click("Players", gcWindow_Players::kNewId);
    shipped.Frames(5);
    shipped.Click("Players_EditBox", ZCWindow_Editbox::kOkId);
    EXPECT_EQ(players->List()->Rows(), (Names{L"Ann", L"Player"}));
    EXPECT_EQ(Selected(), L"Player");
    // Making a profile selects its row in the list but leaves the current player alone until
    // Select is clicked.
    EXPECT_EQ(Current(), L"Ann");
    EXPECT_EQ(shipped.SavedProfiles(), (std::vector<std::string>{"Ann", "Player"}));

    // The same name again: refused as it stands, in the error colour.
    shipped.Frames(5);
    // The dialog again proposes "Player", which is taken by now, so OK is disabled before anything
    // is typed.
    shipped.Click("Players", gcWindow_Players::kNewId);
    shipped.Frames(5);
    auto* dialog = shipped.Window<ZCWindow_Editbox>("Players_EditBox");
    EXPECT_EQ(dialog->OkButton()->State(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_TRUE(dialog->ErrorLabel()->visible);
}

TEST_F(PlayersTest, DeletingTheCurrentProfileLeavesNoneAndTheTitleBarGreetsNoOne) {
    ShowPlayers({L"Ann", L"Boris"});
    // Ann was added first and is the current profile, which makes this deletion the case of the
    // current one.
    ASSERT_EQ(top->PlayerName(), L"Ann");
    shipped.Click("Players", gcWindow_Players::kDeleteId);
    EXPECT_TRUE(shipped.IsActive("Players_Confirm_Del"));
    EXPECT_EQ(confirm->ExtraText(), L"Ann");
    Answer(ZAR::ZCWindow_Confirm::kYesId);

    // Boris is not promoted in Ann's place: the list selects his row, while the current profile
    // stays unset and is saved as empty.
    EXPECT_EQ(Current(), L"-");
    EXPECT_EQ(players->List()->Rows(), (Names{L"Boris"}));
    EXPECT_EQ(Selected(), L"Boris") << "the first row, without a current profile";
    EXPECT_EQ(players->DeleteButton()->State(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(shipped.SavedProfiles(), (std::vector<std::string>{"Boris"}));
    EXPECT_EQ(shipped.SavedCurrent(), "");
    EXPECT_EQ(top->PlayerName(), L"");
    EXPECT_EQ(top->Greeting(), L"Hello! Who is playing?");

    shipped.Click("Players", gcWindow_Players::kDeleteId);
    Answer(ZAR::ZCWindow_Confirm::kYesId);
    EXPECT_TRUE(players->List()->Rows().empty());
    // With no rows there is nothing to delete or select, so both buttons are disabled.
    EXPECT_EQ(players->DeleteButton()->State(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(players->SelectButton()->State(), ZC_GUI_BUTTON5::kDisabled);
}

TEST_F(PlayersTest, TheQuestionShowsTheNameAsItStandsCentredOnThePanel) {
    ShowPlayers({L"50%s"});
    shipped.Click("Players", gcWindow_Players::kDeleteId);
    shipped.Frames(5);
    EXPECT_EQ(confirm->ExtraText(), L"50%s");
    const testkit::DrawnBox line = shipped.DrawnIn(shipped.Record(*confirm), 0xFF1F7A73u);
    EXPECT_EQ(line.quads, static_cast<int>(confirm->Font()->LayoutRects(L"50%s").size()))
        << "every character, none read as a conversion";
    EXPECT_NEAR((line.left + line.right) / 2, 512.0f, 2.0f);
    EXPECT_NEAR((line.top + line.bottom) / 2, 384.0f, 8.0f);
}

TEST_F(PlayersTest, TheAnswerDeletesTheProfileItAskedAbout) {
    ShowPlayers({L"Ann", L"Boris", L"Cleo"});
    EXPECT_TRUE(confirm->modal);
    shipped.Click("Players", gcWindow_Players::kDeleteId);
    shipped.Frames(5);
    // The list below takes no click while the question is up ...
    const ZAR::ZS_TRANSFORM3 list = players->List()->transform.GetWorld();
    // The list's world position, cut to whole pixels, gives the point to click. The modal question
    // has to swallow the click, so Ann stays selected.
    shipped.ClickAt(static_cast<int>(list.posX), static_cast<int>(list.posY));
    EXPECT_EQ(Selected(), L"Ann");
    // ... and whatever it shows by the answer, the answer is about Ann.
    players->List()->SelectText(L"Cleo");
    // The name was stored when Delete was clicked, so selecting Cleo meanwhile does not change who
    // is deleted.
    Answer(ZAR::ZCWindow_Confirm::kYesId);
    EXPECT_EQ(players->List()->Rows(), (Names{L"Boris", L"Cleo"}));

    shipped.Click("Players", gcWindow_Players::kDeleteId);
    Answer(ZAR::ZCWindow_Confirm::kNoId);
    EXPECT_EQ(shipped.Players().Players().size(), 2u);
    EXPECT_EQ(players->PendingDelete(), L"");
    // The "no" has cleared the pending name, so a further answer, even a yes, finds nothing to
    // delete.
    confirm->answerCallback(true);
    EXPECT_EQ(shipped.Players().Players().size(), 2u) << "an answer asked for nothing";
}

TEST_F(PlayersTest, SelectClosesTheWindowAndTheTitleBarGreetsTheChosenProfile) {
    ShowPlayers({L"Ann", L"Boris"});
    // The title is hidden first so that finding it active at the end shows that closing the
    // profiles window brought it back.
    shipped.Windows().FindWindow("Title")->Hide(true);
    shipped.Frames(2);
    players->List()->SelectText(L"Boris");
    shipped.Click("Players", gcWindow_Players::kSelectId);
    EXPECT_EQ(Current(), L"Boris");
    EXPECT_EQ(top->PlayerName(), L"Boris");
    shipped.Frames(5);
    EXPECT_FALSE(shipped.IsActive("Players"));
    EXPECT_TRUE(shipped.IsActive("Title")) << "closing leads back to the title";
}

}  // namespace
