// The lives and money bars over the shipped game: the countdown or the full-lives text, the
// once-a-second refresh, the lives' feedback, and the money that follows its statistic only.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/shell/ZCLevel.h"
#include "game/shell/ZCPack.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/screens/LoadedGame.h"

namespace {

using screen_testing::LoadedGameTest;

class BarsTest : public LoadedGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(game.ready); }
    // The window has to exist, as the lookup is not checked. A missing id or a widget of another
    // type gives null.
    ZAR::ZC_GUI_WLABEL* Label(const char* window, int32_t id) {
        return dynamic_cast<ZAR::ZC_GUI_WLABEL*>(
            game.Windows().FindWindow(window)->Root()->FindById(id));
    }
    // A missing label becomes a visible text, so a wrong id shows up as a failed comparison and
    // not as a crash.
    std::wstring Text(const char* window, int32_t id) {
        ZAR::ZC_GUI_WLABEL* label = Label(window, id);
        return label ? label->Text() : L"<no label>";
    }
    gcWindow_BarHealth& Lives() { return game.Window<gcWindow_BarHealth>("Heart"); }
    // One update of the lives bar alone, `seconds` long.
    void Tick(float seconds) {
        // The frame time is replaced only until this function returns; frames run by the game
        // itself keep their own.
        testkit::FrameDeltaScope delta(seconds);
        Lives().Update();
    }
    void SetCountdown(double seconds) { game.Player().health.countdown = seconds; }
};

}  // namespace

TEST_F(BarsTest, TheLivesBarShowsTheCountdownOrTheFullLivesText) {
    struct Case {
        double countdown;
        const wchar_t* shown;
    };
    game.Player().health.count = 3;
    // Zero and negative countdowns both mean full lives. 125.5 s drops its fraction and reads
    // 02:05; the hour part appears only when needed, as in 3725 = 3600 + 120 + 5.
    for (const Case c : {Case{0.0, L"Full"}, Case{-2.5, L"Full"}, Case{125.5, L"02:05"},
                         Case{3725.0, L"01:02:05"}}) {
        SCOPED_TRACE(c.countdown);
        SetCountdown(c.countdown);
        // The countdown is set before the window is shown, because showing fills the label;
        // closing it below lets the next case do the same.
        game.Windows().Show("Heart", true);
        EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), c.shown);
        EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kLivesLabel), L"3");
        game.Close("Heart");
    }
}

TEST_F(BarsTest, TheLivesBarRefreshesOnceASecondAndDropsTheRest) {
    SetCountdown(100.0);
    game.Windows().Show("Heart", true);
    Tick(0.0f);
    ASSERT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"01:40");
    SetCountdown(50.0);
    Tick(0.7f);
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"01:40");
    // 0.7 + 0.6 = 1.3 s passes the one-second mark, so the label catches up with the 50 s set
    // earlier. The accumulator then goes to zero instead of keeping 0.3.
    Tick(0.6f);
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"00:50");
    EXPECT_EQ(Lives().Accumulator(), 0.0f);
    SetCountdown(40.0);
    Tick(0.7f);  // 1.0 s had the 0.3 s been kept
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kCountdownLabel), L"00:50");
}

TEST_F(BarsTest, WithoutAPlayerTheBarsKeepTheirTexts) {
    game.Runtime().playerManager.RemovePlayer(L"Anna");
    // Cleared together with the removal, so the fixture does not go on pointing to a player the
    // manager no longer has.
    game.player = nullptr;
    // A marker text is written before the bars are shown, so that a write by either the showing or
    // a later update would be noticed.
    Label("Heart", gcWindow_BarHealth::kLivesLabel)->SetText("as it was");
    Label("Sumie", gcWindow_BarMoney::kMoneyLabel)->SetText("as it was");
    game.Windows().Show("Heart", true);
    game.Windows().Show("Sumie", true);
    game.Frames(40);
    EXPECT_EQ(Text("Heart", gcWindow_BarHealth::kLivesLabel), L"as it was");
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"as it was");
}

TEST_F(BarsTest, ItsButtonShowsTheLivesFeedbackWhichThenHidesItself) {
    game.Windows().Show("Heart", true);
    game.Click("Heart", 3);
    ZAR::ZCWindow* feedback = game.Windows().FindActiveWindow(gcWindow_BarHealth::kFeedback);
    ASSERT_NE(feedback, nullptr);
    // The hide hangs on the end of the show. Once that has fired, the observer is gone but the
    // window stays active until its delayed hide has run.
    EXPECT_TRUE(feedback->observers.showEnd.IsSet());
    game.Frames(10);  // shown; its hide waits
    EXPECT_TRUE(game.IsActive(gcWindow_BarHealth::kFeedback));
    EXPECT_FALSE(feedback->observers.showEnd.IsSet());
    game.Settle();
    EXPECT_FALSE(game.IsActive(gcWindow_BarHealth::kFeedback));
}

TEST_F(BarsTest, TheMoneyBarShowsTheStarsAndFollowsTheMoneyOnly) {
    const ZCPack& first = game.Runtime().packManager.GetGroup(ZCPack::kRegularGroup).front();
    // The star label is the sum over the pack's levels, 3 + 2 = 5, so both are set before the bar
    // is shown.
    first.Levels()[0]->Writable()->SetUnsigned("stars", 3);
    first.Levels()[1]->Writable()->SetUnsigned("stars", 2);
    game.Player().AddStat("money", 40);
    game.Windows().Show("Sumie", true);
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kStarsLabel), L"5");
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"40");

    game.Close("Sumie");
    game.Player().SubStat("money", 15);  // hidden, it follows still
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"25");
    // Neither a statistic with a similar name nor a change to another one may reach the label,
    // which stays at 40 - 15 = 25.
    game.Player().statistics.SetInt("money_max", 999);
    game.Player().AddStat("hint_use", 1);
    EXPECT_EQ(Text("Sumie", gcWindow_BarMoney::kMoneyLabel), L"25");
}
