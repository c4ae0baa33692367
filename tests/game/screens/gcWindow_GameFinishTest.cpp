// The level result: stars by the errors and their pop-in one after another, the labels from
// the level's counters (the number line from its kept format), and where its three buttons
// lead, on a description of its own and over the shipped game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/ZCWindow_Confirm.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/shell/ZCLevel.h"
#include "game/shell/gcPlayer.h"
#include "tests/game/screens/LoadedGame.h"
#include "tests/support/WindowKit.h"

namespace {

using screen_testing::LoadedGameTest;

// The images here share one texture name, so a widget can be told apart by its id alone.
std::string Image(int id) {
    return "<IMAGE ID=\"" + std::to_string(id) + "\"><FILE>star.png</FILE><SIZE>48 48</SIZE></IMAGE>";
}

// Key and value go into the XML unescaped, so neither may hold a quote, an ampersand or an angle
// bracket.
std::string Param(const std::string& key, const std::string& value) {
    return "<p key=\"" + key + "\" value=\"" + value + "\"/>";
}

// Stars 14 to 16, star images 11 to 13, a star every half second; `third` is what
// "star_three" names.
std::string Description(const std::string& third) {
    // Opening with SH_MOMENTAL keeps the show short, so the star timing below isn't mixed with a
    // long opening animation.
    std::string xml = "<w _name=\"GP_Finish\" _typeOpen=\"SH_MOMENTAL\"><GUI>";
    for (int id = 11; id <= 16; ++id) xml += Image(id);
    // Label 9 is there to be the wrong kind of widget: a star key that names 9 finds something,
    // but no image. An id such as 99 finds nothing at all.
    xml += "<WLABEL ID=\"9\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"x\"/></GUI><settings>";
    xml += Param("star_one", "14") + Param("star_two", "15");
    // An empty `third` leaves the key out altogether. That is a different case from a key that is
    // present and names no image, and the two are told apart by the complaint on stderr.
    if (!third.empty()) xml += Param("star_three", third);
    xml += Param("star_image_1", "11") + Param("star_image_2", "12") + Param("star_image_3", "13");
    xml += Param("star_time", "0.5") + Param("star_amplitude", "0.3") +
           Param("star_frequency", "1.5") + Param("star_decay", "0.6");
    return xml + "</settings></w>";
}

// Both vectors run parallel to Stars(), so index 0 is the star named by "star_one".
struct PopIn {
    std::vector<float> shownAt;  // seconds after the show ended; -1 for never
    std::vector<float> largestScale;
};

// Shows the window at once and follows its stars for three seconds after the show ends.
PopIn Follow(gcWindow_GameFinish& finish) {
    // With a frame fixed at 0.05 s, the sixty updates below make exactly the three seconds,
    // whatever the speed of the machine.
    testkit::FrameDeltaScope delta(0.05f);
    // Even a show at once may leave a transition running. The loop after it uses that up, so that
    // frame 0 is the moment the show ended.
    finish.Show(true);
    while (finish.IsInTransition()) finish.Update();
    // The vectors take their size from the window, because a description may give two stars
    // instead of three.
    PopIn popIn;
    popIn.shownAt.assign(finish.Stars().size(), -1.0f);
    popIn.largestScale.assign(finish.Stars().size(), 0.0f);
    // 61 samples, from 0.00 s to 3.00 s. Each is taken before its Update, so a star that is
    // already visible when the show ends is noted at 0 and not at 0.05.
    for (int frame = 0; frame <= 60; ++frame) {
        for (size_t i = 0; i < finish.Stars().size(); ++i) {
            const ZAR::ZC_GUI_IMAGE* star = finish.Stars()[i];
            // The negative start value doubles as "not seen yet", so later frames don't overwrite
            // the first sighting. Frame 10 gives 0.5 s.
            if (star->visible && popIn.shownAt[i] < 0.0f) popIn.shownAt[i] = 0.05f * frame;
            // The scale is sampled whether or not the star is visible, so the peak of a hidden
            // star says nothing about a pop-in.
            popIn.largestScale[i] = std::max(popIn.largestScale[i], star->transform.scaleX);
        }
        finish.Update();
    }
    return popIn;
}

class ResultStarsTest : public ::testing::Test {
protected:
    // The application comes before `screens`, which is built on a reference to it. Members are
    // built in this order and destroyed in reverse, so swapping the two would break that.
    gcApplication app;
    ScreenApplicationForTesting screens{app};
};

}  // namespace

// Each case loads a window of its own, so no star shown by the case before can count. The checks
// follow the order of events: what SetResult does at once, then what the updates after the show
// bring.
TEST_F(ResultStarsTest, ErrorsGiveTheStarsThatPopInAStarTimeApart) {
    struct Case {
        int32_t errors;
        int32_t stars;
    };
    // The expected stars are three less the errors, but at least one: 1 error gives 2 stars, while
    // 5 errors would give -2 and still earn 1.
    for (const Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{5, 1}}) {
        SCOPED_TRACE(c.errors);
        auto finish = testkit::LoadTestWindow<gcWindow_GameFinish>(Description("16"));
        ASSERT_EQ(finish->Stars().size(), 3u);
        gcLevelResult result;
        result.errors = c.errors;
        finish->SetResult(&result);
        EXPECT_EQ(finish->StarCount(), c.stars);
        // Of the images 11 to 13 just one may be visible, the one for the number of stars. With
        // one error that is k = 2, image 12.
        for (int32_t k = 1; k <= 3; ++k)
            EXPECT_EQ(finish->Root()->FindById(10 + k)->visible, k == c.stars) << "image " << k;
        // Handing over the result must not show the animated stars yet. They belong to the time
        // after the show.
        for (const ZAR::ZC_GUI_IMAGE* star : finish->Stars()) EXPECT_FALSE(star->visible);

        const PopIn popIn = Follow(*finish);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Follow leaves -1 for a star that never became visible, so a negative time is the
            // proof that it stayed hidden through all three seconds.
            if (i >= c.stars) {
                EXPECT_LT(popIn.shownAt[i], 0.0f) << "a star not earned stays hidden";
                continue;
            }
            // Star i is due at i times "star_time": 0, 0.5 and 1.0 s. The tolerance is one frame
            // of 0.05 s plus a little for float rounding.
            EXPECT_NEAR(popIn.shownAt[i], 0.5f * i, 0.051f);
            // The description sets an amplitude of 0.3. Asking for 1.05 proves a pulse without
            // tying the test to the exact curve or to the frames at which it is sampled.
            EXPECT_GT(popIn.largestScale[i], 1.05f) << "it pulses";
            // The star's texture holds two states side by side. Running u from 0.5 to 1 picks the
            // right-hand half.
            const ZAR::ZS_VERTEX* quad = finish->Stars()[i]->animation.vertices;
            EXPECT_FLOAT_EQ(quad[0].u, 0.5f) << "the full half of the star";
            EXPECT_FLOAT_EQ(quad[1].u, 1.0f);
        }
    }
}

// Three ways for "star_three" to fail: no key, a widget that is a label, and an id nobody has.
// Each must leave the first two stars working.
TEST_F(ResultStarsTest, TheAnimatedStarsEndBeforeTheFirstKeyThatNamesNoImage) {
    for (const char* third : {"", "9", "99"}) {
        SCOPED_TRACE(third);
        // Capturing has to start before the load, since the complaint about a bad key is written
        // while the window is loaded.
        testing::internal::CaptureStderr();
        auto finish = testkit::LoadTestWindow<gcWindow_GameFinish>(Description(third));
        const std::string complaint = testing::internal::GetCapturedStderr();
        // The comparison works both ways: a missing key must be silent, and a key that names no
        // image must be reported.
        EXPECT_EQ(complaint.empty(), std::string(third).empty()) << complaint;
        ASSERT_EQ(finish->Stars().size(), 2u);
        // A fresh result has no errors and so earns three stars, one more than the window can
        // animate. The extra one must not be looked for past the end of the list.
        gcLevelResult flawless;
        finish->SetResult(&flawless);
        const PopIn popIn = Follow(*finish);
        EXPECT_GE(popIn.shownAt[1], 0.0f) << "two stars even for three earned";
    }
}

namespace {

class LevelResultTest : public LoadedGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready);
        for (const char* name : {"Packs", "Pack_Title", "Levels", "Level_Title", "Tutorial"})
            game.AddStandIn(name);
    }
    gcWindow_GameFinish& Finish() { return game.Window<gcWindow_GameFinish>("GP_Finish"); }
    std::wstring Text(int32_t id, const char* window = "GP_Finish") {
        // A missing id and a widget of another type both end as a null label. The fallback text
        // then fails the comparison readably instead of crashing the test. The window itself must
        // exist.
        auto* label = dynamic_cast<ZAR::ZC_GUI_WLABEL*>(
            game.Windows().FindWindow(window)->Root()->FindById(id));
        return label ? label->Text() : L"<no label>";
    }
    // The level started, its intro closed, `opened` cells opened, the result handed over and
    // shown.
    void ShowResultOf(const std::string& level, const char* window = "GP_Finish",
                      int opened = 0) {
        // A failed ASSERT in a helper leaves just the helper. The calling test goes on, so its
        // later failures may be mere consequences of this one.
        ASSERT_TRUE(game.StartLevel(level));
        game.Close("GP_Start");
        // The first argument is the number of wrong cells, the second how many cells to open. Most
        // tests need no progress and leave the level untouched.
        if (opened > 0) game.Solve(0, opened);
        // The result goes in before the window is queued, because the show reads from it.
        game.Window<gcWindow_GameFinish>(window).SetResult(&result);
        game.Windows().Enqueue(window);
        game.Settle();
        ASSERT_TRUE(game.IsActive(window));
    }
    // Serves the pack window alone. A test of "Tutorial_Finish" has to click that window itself.
    void Next() {
        game.Click("GP_Finish", gcWindow_GameFinish::kNext);
        game.Settle();
    }

    // A member and not a local of the helper, because the window keeps the pointer it was given: a
    // change made here after SetResult appears at the next show.
    gcLevelResult result;
};

}  // namespace

// Follows the labels through three moments: SetResult, a show after the counters have changed, and
// further levels that refill the number line.
TEST_F(LevelResultTest, TheLabelsShowTheCountersAndTheNumberLineIsRefilledFromItsFormat) {
    // 3725.4 s are 1 h, 2 min and 5 s with the fraction dropped, hence "01:02:05". The best time
    // of 65 s stays under an hour and shows without hours, as "01:05".
    result.time = 3725.4f;
    result.errors = 2;
    result.hintsUsed = 1;
    result.coins = 17;
    ASSERT_TRUE(game.StartLevel("pack_01.lvl03"));
    // The best time comes from the level's own record and not from the result. It can be set only
    // after StartLevel has made that level the current one, and must be there before SetResult
    // fills the label.
    game.Runtime().packManager.GetCurrentLevel().Writable()->SetFloat("time", 65.0f);
    Finish().SetResult(&result);
    EXPECT_EQ(Text(gcWindow_GameFinish::kTimeLabel), L"01:02:05");
    EXPECT_EQ(Text(gcWindow_GameFinish::kBestLabel), L"01:05");
    EXPECT_EQ(Text(gcWindow_GameFinish::kErrorsLabel), L"2");
    EXPECT_EQ(Text(gcWindow_GameFinish::kHintsLabel), L"1");
    EXPECT_EQ(Text(gcWindow_GameFinish::kCoinsLabel), L"17");
    EXPECT_EQ(Text(gcWindow_GameFinish::kNumberLabel), L"Level 3 solved!");

    // The show pauses and brings the coins up to date.
    game.Player().AddStat("money", 250);
    // Changed through the test's own object, with no second SetResult. The show must read it again
    // through the kept pointer, or the label would stay at 17.
    result.coins = 20;
    game.Close("GP_Start");
    game.Windows().Enqueue("GP_Finish");
    EXPECT_TRUE(game.Game().Gameplay().IsPaused());
    EXPECT_EQ(Text(gcWindow_GameFinish::kCoinsLabel), L"20");
    EXPECT_EQ(Text(gcWindow_GameFinish::kMoneyLabel), L"250");
    game.Close("GP_Finish");

    // A second level shows why the format is kept apart from the text: once the label reads "Level
    // 3 solved!" there is no %d left in it to fill with 4.
    ShowResultOf("pack_01.lvl04");
    EXPECT_EQ(Text(gcWindow_GameFinish::kNumberLabel), L"Level 4 solved!");
    EXPECT_EQ(Finish().NumberFormat().Format(), L"Level %d solved!");
    // The tutorial's window is the same class with a description of its own, so it must bring its
    // own format as well.
    ShowResultOf("tutorial.lvl02", "Tutorial_Finish");
    EXPECT_EQ(Text(gcWindow_GameFinish::kNumberLabel, "Tutorial_Finish"), L"Lesson 2 done!");
}

// Covers a level with a successor first, then the last level of an ordinary pack and of the
// tutorial, which lead to different screens.
TEST_F(LevelResultTest, NextStartsTheNextLevelOrLeavesThePackAfterItsLast) {
    ShowResultOf("pack_01.lvl03");
    Next();
    EXPECT_FALSE(game.IsActive("GP_Finish"));
    EXPECT_EQ(game.Runtime().packManager.GetCurrentLevel().Name(), "pack_01.lvl04");
    EXPECT_TRUE(game.IsActive("GP_Start"));
    EXPECT_TRUE(game.Game().Gameplay().IsRunning());

    struct Case {
        const char* level;
        const char* screen;
        const char* notScreen;
    };
    for (const Case c : {Case{"pack_01.lvl12", "Packs", "Tutorial"},
                         Case{"tutorial.lvl05", "Tutorial", "Packs"}}) {
        SCOPED_TRACE(c.level);
        // The first letter of the target screen picks the result window: "Tutorial" goes with
        // "Tutorial_Finish", "Packs" with "GP_Finish".
        ShowResultOf(c.level, c.screen[0] == 'T' ? "Tutorial_Finish" : "GP_Finish");
        game.Click(c.screen[0] == 'T' ? "Tutorial_Finish" : "GP_Finish",
                   gcWindow_GameFinish::kNext);
        // Looked at before Settle, while the fade is still up. Once settled, the target screen has
        // taken over.
        EXPECT_TRUE(game.IsActive("Fade_Transition"));
        game.Settle();
        EXPECT_TRUE(game.IsActive(c.screen));
        EXPECT_FALSE(game.IsActive(c.notScreen));
        EXPECT_FALSE(game.Game().Gameplay().IsRunning());
        EXPECT_FALSE(game.IsActive("GP_Finish") || game.IsActive("Tutorial_Finish"));
        // Closed so that the next case doesn't find this screen still active, as its `notScreen`
        // is this very one.
        game.Close(c.screen);
    }
}

TEST_F(LevelResultTest, ANextLevelThatDoesNotLoadLeavesForTheLevelList) {
    ShowResultOf("pack_01.lvl03");
    // The next level is looked up from the current one, so this has to follow the start of level
    // 3. Pointing at an existing file makes the load fail on the content rather than on a missing
    // file.
    game.Runtime().packManager.GetCurrentPack()->GetNextLevel().Writable()->SetString(
        "path", "pack_01/main pack.xml");  // there, but no level
    // The failed load is expected to complain. The capture keeps that out of the test log, and its
    // text is not checked.
    testing::internal::CaptureStderr();
    Next();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game.IsActive("Levels"));
    EXPECT_FALSE(game.IsActive("GP_Finish"));
}

TEST_F(LevelResultTest, PlayAgainOnlyOnceConfirmedAndTheLevelListThroughTheFade) {
    // Four opened cells make the solved ratio positive, so that a restart can be told from a level
    // that was just left alone.
    ShowResultOf("pack_01.lvl03", "GP_Finish", 4);
    game.Click("GP_Finish", gcWindow_GameFinish::kRestart);
    game.Settle();
    game.Click(gcWindow_GameFinish::kRestartConfirm, ZAR::ZCWindow_Confirm::kNoId);
    game.Settle();
    EXPECT_TRUE(game.IsActive("GP_Finish"));
    EXPECT_GT(game.Game().Gameplay().SolvedRatio(), 0.0f);

    game.Click("GP_Finish", gcWindow_GameFinish::kRestart);
    game.Settle();
    game.Click(gcWindow_GameFinish::kRestartConfirm, ZAR::ZCWindow_Confirm::kYesId);
    game.Settle();
    EXPECT_FALSE(game.IsActive("GP_Finish"));
    EXPECT_EQ(game.Game().Gameplay().SolvedRatio(), 0.0f);
    // Restarting from the pause menu costs a life; restarting from the result must leave the count
    // at 5.
    EXPECT_EQ(game.Player().health.count, 5) << "playing a won level again is free";

    ShowResultOf("pack_01.lvl03");
    game.Click("GP_Finish", gcWindow_GameFinish::kLevels);
    game.Settle();
    EXPECT_TRUE(game.IsActive("Levels"));
    EXPECT_FALSE(game.Game().Gameplay().IsRunning());
}

TEST_F(LevelResultTest, AWonLevelHandsItsCountersToTheResult) {
    ASSERT_TRUE(game.StartLevel("pack_01.lvl05"));
    game.Close("GP_Start");
    // One wrong cell, then the rest of the level is solved. The trophies this may earn can come up
    // before the result, so they are closed one after another until it appears.
    game.Solve(1);
    while (game.WaitFor("Trophy_Get") && !game.IsActive("GP_Finish")) game.Close("Trophy_Get");
    ASSERT_TRUE(game.WaitFor("GP_Finish"));
    // This test never calls SetResult itself: the one error must have travelled from the gameplay
    // into the window, where it costs one of the three stars.
    EXPECT_EQ(Finish().StarCount(), 2);
    EXPECT_EQ(Text(gcWindow_GameFinish::kErrorsLabel), L"1");
    EXPECT_EQ(Text(gcWindow_GameFinish::kNumberLabel), L"Level 5 solved!");
}
