// The level controller over the real board and hub, the shipped gameplay files and small
// levels, with fake services: loading, the rules as strokes meet them, hints, bonus coins, the
// win and the loss with its confirmations, closing and restarting at awkward moments, and the
// "gameplay::" commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "tests/game/gameplay/GameplayRig.h"
#include "tests/support/RecordingDevice.h"

namespace gameplay_testing {
namespace {

using Calls = std::vector<std::string>;
using Events = std::vector<std::string>;
using ZAR::ZS_VECTOR2i;

// The two tools of a stroke. On a filled cell kFill is right and kCross is an error, so the tests
// below cause errors by crossing filled cells.
constexpr GEElement::Type kFill = GEElement::Square;
constexpr GEElement::Type kCross = GEElement::Cross;

bool Has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The cast turns the signed difference type that std::count returns into int, so the result
// compares directly with plain int literals.
int CountOf(const Calls& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Shared set-up of the tests. The device is declared before the rig, so it is built first and
// destroyed last; swapping the two would reverse that.
class GameplayTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a rig that
    // failed to come up.
    void SetUp() override { ASSERT_TRUE(rig.ready); }

    // Asks the rig on each call instead of keeping a reference, so the lambdas in the tables below
    // can also call it at the moment they run.
    gcGameplay& level() { return rig.Level(); }
    const gcLevelResult& result() { return rig.Level().Result(); }
    // A level of one row, started.
    void StartRow(const std::string& row) {
        // ASSERT_TRUE leaves only this helper, not the calling test. After a good start the two
        // Take calls drop what the load recorded, so a test compares only what its own steps
        // cause. A test may call StartRow again: the load then closes the running level, and that
        // call is dropped too.
        ASSERT_TRUE(rig.Start(rig.WriteLevel("row", {row})));
        rig.services.Take();
        rig.TakeEvents();
    }
    // Opens the filled cells of the row one stroke each, from the left.
    void FillEach(int from, int to) {
        // Both ends are included, so FillEach(5, 5) makes one stroke.
        for (int c = from; c <= to; ++c) rig.Stroke({c, 0}, {c, 0}, kFill);
    }
    // Runs frames of 0.05 s until the time has passed.
    void RunSeconds(float seconds) { rig.Run(static_cast<int>(seconds / 0.05f + 0.5f)); }

    testkit::RecordingDevice device;
    GameplayRig rig;
};

// --- loading ---------------------------------------------------------------------------------

TEST_F(GameplayTest, ALoadStartsTheLevelWithThePlayersErrorsAndHints) {
    // The items stand in for the player's inventory and are set before the load, which takes the
    // error limit and the start hints from them.
    rig.services.items = {{"error", 3}, {"hint_start", 2}};
    // With no level running the purchase has no level to go to, yet its four hints must be kept: 4
    // bought + 2 start hints gives the 6 expected below.
    level().ExecuteCommandString("buy::refill_hint");  // between two levels
    // Both controls are hidden before the load so that the visibility checks below prove that a
    // load shows them again.
    level().ExecuteCommandString("control::hint::visible::false");
    level().ExecuteCommandString("control::store::visible::false");
    // Drops the events of the commands above; the last check then sees the load's own event alone.
    rig.TakeEvents();
    ASSERT_TRUE(rig.Start(rig.WriteLevel("a", {"##...", "#...."})));

    EXPECT_TRUE(level().IsRunning());
    EXPECT_FALSE(level().IsPaused());
    EXPECT_FALSE(level().IsInputBlocked());
    EXPECT_EQ(level().LevelPath(), "a level.xml");
    // The limit must arrive in three places: the rules in play, the default rules and the maximum
    // of the error panel.
    EXPECT_EQ(level().LevelRules().allowedErrors, 3);
    EXPECT_EQ(level().DefaultRules().allowedErrors, 3);
    EXPECT_EQ(level().Ambient().errorPanel.maximum, 3);
    EXPECT_EQ(result().hints, 6) << "the start hints join the four bought";
    EXPECT_EQ(level().Controls().Hint()->Count(), 6u);
    EXPECT_TRUE(level().Controls().Hint()->IsVisible());
    EXPECT_TRUE(level().Controls().Control(gcControlSet::kStore)->IsVisible());
    // The load itself counts the play, before a single stroke. Payment of level money depends on
    // this count.
    EXPECT_EQ(rig.services.level.GetUnsigned("play_count"), 1u);
    EXPECT_EQ(level().LevelRules().coinsPerCell, 1) << "the shipped settings";
    EXPECT_EQ(level().LevelRules().hintLimit, 4u);
    EXPECT_EQ(rig.TakeEvents(), (Events{"4"}));
}

TEST_F(GameplayTest, WithoutAPlayerNoLevelStarts) {
    rig.services.hasPlayer = false;
    EXPECT_FALSE(rig.Start(rig.WriteLevel("a", {"#"})));
    EXPECT_FALSE(level().IsRunning());
    // A refused start must leave no trace: no path, no cells on the board and no event.
    EXPECT_EQ(level().LevelPath(), "");
    EXPECT_TRUE(rig.Board().Cells(kAllCells).empty());
    EXPECT_EQ(rig.TakeEvents(), Events{});
}

// A level that is refused leaves nothing behind: the next load starts clean and is won.
TEST_F(GameplayTest, ARefusedLevelIsUnloadedWholeAndTheNextOneIsWon) {
    // Written once and loaded after each refusal, so the same known level shows whether anything
    // of the refused one is left over.
    const std::string good = rig.WriteLevel("good", {"##"});
    // Each entry breaks the file in one way: no grid or cells at all, a cell width of 0, and a 3
    // by 1 grid that needs three cells but lists two.
    const struct {
        const char* name;
        std::string xml;
    } refused[] = {
        {"no cells", "<level><settings/></level>"},
        {"cell size 0",
         "<level><settings elSize='0 26' grid='2 1' block='5 5' shiftBlock='-2 -2' "
         "position='400 400' bonuses='0'><block/><selection_yes/><selection_no/></settings>"
         "<gElements><e type='100'/><e type='100'/></gElements></level>"},
        {"too few cells",
         "<level><settings elSize='26 26' grid='3 1' block='5 5' shiftBlock='-2 -2' "
         "position='400 400' bonuses='0'><block/><selection_yes/><selection_no/></settings>"
         "<gElements><e type='100'/><e type='100'/></gElements></level>"},
    };
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.name);
        // Capturing stderr keeps the expected complaint out of the test log and lets the test
        // require that the refusal was reported.
        testing::internal::CaptureStderr();
        // The pointer difference is the index of the entry, which gives the files separate names:
        // bad0, bad1 and bad2.
        EXPECT_FALSE(rig.Start(rig.WriteLevelText(std::string("bad") + std::to_string(&bad - refused),
                                                  bad.xml)));
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(level().IsRunning());
        EXPECT_EQ(level().LevelPath(), "");
        EXPECT_TRUE(rig.Board().Cells(kAllCells).empty());
        EXPECT_EQ(rig.TakeEvents(), Events{});

        // Loaded straight after the refusal with no CloseLevel between, so the refused load has to
        // do its own cleaning up.
        ASSERT_TRUE(rig.Start(good));
        rig.Stroke({0, 0}, {1, 0}, kFill);
        EXPECT_TRUE(level().IsEnded());
        EXPECT_TRUE(Has(rig.services.Take(), "sound levelwin"));
        // Closes the won level and drops its events, so the next refusal begins with no level and
        // its event list can be compared with an empty one.
        level().CloseLevel();
        rig.TakeEvents();
    }
}

TEST_F(GameplayTest, ALoadOverARunningLevelClosesItFirst) {
    ASSERT_TRUE(rig.Start(rig.WriteLevel("a", {"##"})));
    // Earns a coin in the first level; without it the zero coin checks after the second load would
    // prove nothing.
    rig.Stroke({0, 0}, {0, 0}, kFill);
    rig.services.Take();
    ASSERT_TRUE(rig.Start(rig.WriteLevel("b", {"#.#"})));
    // The exact list shows that the closing told the tutorial once and that the half-played level
    // caused no win, loss or save.
    EXPECT_EQ(rig.services.Take(), (Calls{"tutorial close"}));
    EXPECT_EQ(result().coins, 0);
    EXPECT_EQ(level().Ambient().coinCounter.value, 0);
    EXPECT_EQ(rig.Board().Columns(), 3);
}

TEST_F(GameplayTest, ATutorialLevelStartsWithOneHintAndItsCellsFree) {
    // Has to be set before the start, since the load decides on the hints and the blocking of
    // cells.
    rig.services.tutorialLevel = true;
    ASSERT_TRUE(rig.Start(rig.WriteLevel("t", {"##"})));
    EXPECT_EQ(result().hints, 1) << "one, not the player's start hints";
    for (const gcElement* cell : rig.Board().Cells(kAllCells)) EXPECT_FALSE(cell->blocked);
}

// --- the rules in play -----------------------------------------------------------------------

TEST_F(GameplayTest, ErrorsReachingTheLimitLoseEvenOnTheSolvingStroke) {
    // The limit is read when the level loads, so it is set before StartRow.
    rig.services.items["error"] = 3;
    StartRow("###..");
    // Two filled cells crossed make two errors, one below the limit of 3, so play goes on.
    rig.Stroke({0, 0}, {1, 0}, kCross);
    EXPECT_EQ(result().errors, 2);
    EXPECT_FALSE(level().IsEnded());
    // One more wrong cell, and it is the last filled one.
    rig.Stroke({2, 0}, {4, 0}, kCross);
    // A filled cell revealed by the wrong tool still counts as solved. This stroke therefore meets
    // the win and the loss at once, and the loss has to be the one that is taken.
    EXPECT_EQ(rig.Board().SolvedRatio(), 1.0f);
    EXPECT_EQ(result().errors, 3);
    EXPECT_TRUE(level().IsEnded());
    const Calls calls = rig.services.Take();
    EXPECT_TRUE(Has(calls, "sound levelloose"));
    EXPECT_FALSE(Has(calls, "sound levelwin"));
    EXPECT_EQ(rig.TakeEvents(), (Events{"5"}));
}

TEST_F(GameplayTest, TheWinSweepsThenShowsTheFinishWindow) {
    StartRow("##.#");
    rig.Stroke({0, 0}, {1, 0}, kFill);
    // Drops the click of the first stroke, so the list below belongs to the winning stroke alone.
    rig.services.Take();
    rig.Stroke({3, 0}, {3, 0}, kFill);
    EXPECT_TRUE(level().IsEnded());
    EXPECT_TRUE(level().IsInputBlocked());
    // The whole order matters here: the music goes down before the win sound, and the unlock, the
    // finish data and the save happen at once. They do not wait for the sweep, so closing the
    // level early does not lose them.
    EXPECT_EQ(rig.services.Take(), (Calls{"sound fulltileclick", "music 0.1", "sound levelwin",
                                          "unlock", "finish GP_Finish", "save"}));
    // Compares addresses: the finish window gets the level's own result object, not a copy.
    EXPECT_EQ(rig.services.finishResult, &result());
    EXPECT_EQ(rig.Board().effectBots.Count(), 1u) << "the sweep";
    EXPECT_EQ(rig.TakeEvents(), (Events{"5"}));
    // Three filled cells at one coin each, paid into the player's money at the win.
    EXPECT_EQ(rig.services.stats["money"], 3.0f);

    // The shipped sweep lasts 1.6 s; the finish window comes 3 s after it.
    RunSeconds(4.5f);
    EXPECT_EQ(rig.services.Take(), (Calls{"music 0.8"})) << "after the 1 s win sound";
    EXPECT_EQ(rig.TakeEvents(), Events{});
    // 1.6 s of sweep and 3 s of waiting make 4.6 s. The first 4.5 s stop just short of that, and
    // these 0.3 s pass it, so the window must be queued within this step.
    RunSeconds(0.3f);
    EXPECT_EQ(rig.services.Take(), (Calls{"level trophies", "queue GP_Finish"}));
    EXPECT_EQ(rig.TakeEvents(), (Events{"6"}));
}

TEST_F(GameplayTest, WinAndLossSequencesRunOnce) {
    StartRow("##");
    rig.Stroke({0, 0}, {1, 0}, kFill);
    // The board can still be driven by commands: a stroke undone and done again.
    level().ExecuteCommandString("process::undo");
    rig.Run(1);
    // The ended level blocks pointer input, so the stroke is given to the board directly. It
    // solves the level a second time, which must not start a second win.
    rig.Board().BeginSelectionAt(kFill, {0, 0}, true);
    rig.Board().ExtendSelectionTo(kFill, {1, 0}, true);
    rig.Board().CommitSelection(kFill, true);
    rig.Settle();
    testing::internal::CaptureStderr();
    level().GrantSecondChance();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "a won level has no second chance";
    // Longer than the 4.6 s up to the finish window, so a second queued window would show in the
    // counts.
    RunSeconds(5.0f);
    // Nothing was taken since the start of the level, so the counts cover the first win and the
    // repeated stroke together.
    Calls calls = rig.services.Take();
    EXPECT_EQ(CountOf(calls, "sound levelwin"), 1);
    EXPECT_EQ(CountOf(calls, "queue GP_Finish"), 1);
    EXPECT_EQ(CountOf(calls, "save"), 1);

    // With a limit of 1 the first crossed cell loses, and the next one goes past the limit on a
    // level that has already ended.
    rig.services.items["error"] = 1;
    StartRow("###");
    rig.Stroke({0, 0}, {0, 0}, kCross);
    rig.Board().BeginSelectionAt(kCross, {1, 0}, true);
    rig.Board().CommitSelection(kCross, true);
    rig.Settle();
    calls = rig.services.Take();
    EXPECT_EQ(CountOf(calls, "sound levelloose"), 1);
    EXPECT_EQ(CountOf(calls, "life lost"), 1);
    EXPECT_EQ(CountOf(calls, "confirm Confirm_SecondChance"), 1);
}

TEST_F(GameplayTest, StarsFollowTheErrors) {
    // Each error costs a star, from three down to a floor of one: five errors still give one star,
    // not zero or less.
    const struct {
        int errors;
        int stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors);
        // The best star count is kept between plays, so without this reset the 3 of the first case
        // would hide the lower results after it.
        rig.services.level.SetInt("stars", 0);
        StartRow("######");
        for (int i = 0; i < c.errors; ++i) rig.Stroke({i, 0}, {i, 0}, kCross);
        // Fills what the crosses left. With five errors cells 0 to 4 are already revealed and this
        // strokes cell 5 alone.
        FillEach(c.errors, 5);
        EXPECT_TRUE(level().IsEnded());
        EXPECT_EQ(result().errors, c.errors);
        EXPECT_EQ(rig.services.level.GetInt("stars"), c.stars);
    }
}

TEST_F(GameplayTest, TheBestStarsAndTimeAreKept) {
    // The first half sets records that this play cannot beat: one error gives two stars against 3,
    // and a time above 0.1 s.
    rig.services.level.SetInt("stars", 3);
    rig.services.level.SetFloat("time", 0.1f);
    StartRow("##");
    rig.Stroke({0, 0}, {0, 0}, kCross);
    rig.Stroke({1, 0}, {1, 0}, kFill);
    ASSERT_TRUE(level().IsEnded());
    // Guards the check of the kept time: had the play been faster than 0.1 s, a changed record
    // would be right.
    EXPECT_GT(result().time, 0.1f);
    EXPECT_EQ(rig.services.level.GetInt("stars"), 3) << "a worse replay";
    EXPECT_EQ(rig.services.level.GetFloat("time"), 0.1f) << "a slower replay";

    // The second half sets records that a clean play beats in both values, so both must be
    // replaced.
    rig.services.level.SetInt("stars", 1);
    rig.services.level.SetFloat("time", 9999.0f);
    StartRow("##");
    rig.Stroke({0, 0}, {1, 0}, kFill);
    EXPECT_EQ(rig.services.level.GetInt("stars"), 3);
    // An exact float comparison is right here, because the stored time is the same value and not a
    // second measurement.
    EXPECT_EQ(rig.services.level.GetFloat("time"), result().time);
    const float won = result().time;
    RunSeconds(1.0f);
    EXPECT_EQ(result().time, won) << "the clock stops with the level";
}

TEST_F(GameplayTest, HintsRefillBySolvedShareUpToTheLimit) {
    // With a limit of 4 the hints come at the third, fifth, seventh and ninth of ten cells. Two
    // cells, a share of 0.2, earn none yet; three, a share of 0.3, earn the first. A limit of 0
    // turns earning off.
    const struct {
        const char* command;
        std::vector<int> hints;  // after each of the ten cells
    } cases[] = {
        {"max_hint::4", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {"max_hint::0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // With no start hints the count equals the number earned, so the same table serves for both
    // checks.
    rig.services.items["hint_start"] = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        StartRow("##########");
        // Given after the start, since the load sets the limit from the shipped settings.
        level().ExecuteCommandString(c.command);
        std::vector<int> hints;
        for (int column = 0; column < 10; ++column) {
            rig.Stroke({column, 0}, {column, 0}, kFill);
            hints.push_back(result().hints);
        }
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(result().hintsEarned, c.hints.back());
    }
}

TEST_F(GameplayTest, LevelMoneyIsPaidOnTheFirstPlayOnly) {
    StartRow("##");
    level().ExecuteCommandString("add_money::50");
    // The command pays into the player's money at once, without waiting for a win.
    EXPECT_EQ(rig.services.stats["money"], 50.0f);
    // A restart counts as another play, which raises the count to 2 and so stops the second
    // payment.
    level().Restart();
    EXPECT_EQ(rig.services.level.GetUnsigned("play_count"), 2u);
    level().ExecuteCommandString("add_money::50");
    EXPECT_EQ(rig.services.stats["money"], 50.0f);
}

TEST_F(GameplayTest, AnUndoneStrokeTakesBackItsErrorsButNotItsCoins) {
    StartRow("###.");
    rig.Stroke({0, 0}, {1, 0}, kCross);
    EXPECT_EQ(result().errors, 2);
    EXPECT_EQ(result().coins, 2) << "a filled cell revealed by the cross pays";
    // Undo is lopsided on purpose of the rules tested here: the errors return to 0 while the coins
    // stay at 2.
    level().ExecuteCommandString("process::undo");
    rig.Run(1);
    EXPECT_EQ(result().errors, 0);
    EXPECT_EQ(result().coins, 2);
}

TEST_F(GameplayTest, ATutorialLevelCountsNoErrorAndNeverWinsOnAWrongStroke) {
    rig.services.tutorialLevel = true;
    StartRow("##");
    // A crossed filled cell would elsewhere give one error and one coin; in a tutorial level it
    // gives neither.
    rig.Stroke({0, 0}, {0, 0}, kCross);
    EXPECT_EQ(result().errors, 0);
    EXPECT_EQ(result().coins, 0) << "a wrong filled cell pays nothing here";
    rig.Stroke({1, 0}, {1, 0}, kCross);
    // All filled cells are revealed, yet the level goes on, because the stroke that completed it
    // contained a wrong cell.
    EXPECT_EQ(rig.Board().SolvedRatio(), 1.0f);
    EXPECT_FALSE(level().IsEnded());
    // A stroke without wrong cells ends it.
    rig.Stroke({0, 0}, {1, 0}, kFill);
    // The undo and the fill of cell 1 give the board a new stroke with no wrong cell in it. Cell 0
    // is not stroked again here.
    level().ExecuteCommandString("process::undo");
    rig.Run(1);
    rig.Board().BeginSelectionAt(kFill, {1, 0}, true);
    rig.Board().CommitSelection(kFill, true);
    rig.Settle();
    EXPECT_TRUE(level().IsEnded());
    // A tutorial ends with its own finish window instead of GP_Finish.
    EXPECT_TRUE(Has(rig.services.Take(), "finish Tutorial_Finish"));
    // Uses count because the index operator of the map would insert the entry that must be absent.
    EXPECT_EQ(rig.services.stats.count("without_error_in_row"), 0u) << "no statistics";
}

TEST_F(GameplayTest, ABonusCellSendsACoinThatCountsWhenItArrives) {
    StartRow("##.");
    level().ExecuteCommandString("process::make_bonus::0 0");
    rig.Stroke({0, 0}, {0, 0}, kFill);
    // One coin for the cell and five for the bonus. The result has all six at once, while the
    // counter on screen shows 1 until the flying coin lands, so the two differ during the flight.
    EXPECT_EQ(result().coins, 1 + 5) << "counted at the launch";
    EXPECT_EQ(level().Ambient().coinCounter.value, 1);
    ASSERT_EQ(level().LiveBonusCoins().Count(), 1u);
    // Points into the list of live coins, so it is read only while the coin is still there.
    const GG_EFFECT_BONUS* coin = level().LiveBonusCoins().At(0);
    // Limits the wait to about 200 frames, 10 s, so a coin that does not arrive fails the checks
    // instead of hanging the test.
    int frames = 0;
    while (!coin->textMode && frames++ < 200) rig.Run(1);
    EXPECT_EQ(level().Ambient().coinCounter.value, 6);
    EXPECT_EQ(coin->text, L"+5");
    RunSeconds(1.1f);
    EXPECT_EQ(level().LiveBonusCoins().Count(), 0u);
    // A wrong tool reveals a bonus cell without its coin.
    level().ExecuteCommandString("process::make_bonus::1 0");
    // The cell is revealed, but no coin is launched, so the list stays empty.
    rig.Stroke({1, 0}, {1, 0}, kCross);
    EXPECT_EQ(level().LiveBonusCoins().Count(), 0u);
}

// --- hints -----------------------------------------------------------------------------------

TEST_F(GameplayTest, AHintFliesToAFilledCellAndOpensIt) {
    // A trophy with a goal of one use, so the single hint below reaches it.
    rig.services.trophies = {{"achievements_txt_hints01_name", 1}};
    StartRow("#....");
    // Noted before the hint is used, because the flight moves this same animation.
    const float startX = level().Settings().FindAnimation("hint")->transform->posX;
    const float startY = level().Settings().FindAnimation("hint")->transform->posY;
    ASSERT_EQ(result().hints, 2);
    level().UseHint();
    EXPECT_TRUE(level().IsHintFlying());
    EXPECT_TRUE(level().IsInputBlocked());
    // The hint is taken from the count at the launch, not on arrival.
    EXPECT_EQ(result().hints, 1);
    EXPECT_EQ(result().hintsUsed, 1);
    EXPECT_EQ(rig.TakeEvents(), (Events{"23"}));
    const ZAR::G_ANIMATION* hint = level().Settings().FindAnimation("hint");
    // Opaque white while flying; after the landing the top byte is 0, which makes the picture
    // transparent.
    EXPECT_EQ(hint->vertices[0].color, 0xFFFFFFFFu);
    // No frame has run since UseHint, so the position must still be exactly that of the start.
    EXPECT_EQ(hint->transform->posX, startX) << "from the hint control";
    EXPECT_TRUE(level().Hint().followParticles.system.emitting);

    // Pointer input waits while it flies.
    rig.MoveTo(rig.CellCentre(0, 0));
    rig.Press(1);
    // The press falls on the very cell the hint is heading for; a selection there would compete
    // with the hint's own stroke.
    EXPECT_TRUE(rig.Board().Cells(kSelection).empty());
    rig.Release(1);

    // The row has one filled cell, so the target of the hint is known.
    const gcElement* cell = rig.Cell(0, 0);
    bool above = false;
    for (int i = 0; i < 200 && level().IsHintFlying(); ++i) {
        rig.Run(1);
        // Above the straight line from the control to the cell.
        const float share = (startX - hint->transform->posX) / (startX - cell->transform.posX);
        // The height of the straight line at the hint's present x. If the line goes from y 700 to
        // y 300, halfway along it is 500, and the hint must be at less than 480 once, since y
        // grows downwards. The control and the cell must differ in x, or the share would divide by
        // zero.
        const float chordY = startY + (cell->transform.posY - startY) * share;
        above = above || hint->transform->posY < chordY - 20.0f;
    }
    EXPECT_TRUE(above) << "the curve bends up on its way";
    EXPECT_FALSE(level().IsInputBlocked());
    EXPECT_EQ(hint->vertices[0].color, 0x00FFFFFFu);
    EXPECT_TRUE(level().Hint().finishParticles.system.emitting);
    // The landing only starts the stroke; the cell opens in the frames that follow, so the checks
    // on it have to wait.
    rig.Settle();
    rig.Run(1);
    EXPECT_TRUE(cell->opened);
    EXPECT_TRUE(cell->correct);
    EXPECT_EQ(rig.services.stats["hint_use"], 1.0f);
    EXPECT_TRUE(Has(rig.services.Take(), "trophy achievements_txt_hints01_name"));
    const Events events = rig.TakeEvents();
    // Searched for instead of compared as a list, because the hint also ends the level and the win
    // sends events of its own.
    EXPECT_NE(std::find(events.begin(), events.end(), "24"), events.end());
    EXPECT_TRUE(level().IsEnded()) << "the hint revealed the last filled cell";
}

TEST_F(GameplayTest, AHintWithNoneLeftStillFliesButCountsNothing) {
    rig.services.items["hint_start"] = 0;
    StartRow("##");
    // UseHint does not refuse on an empty count. The count stays at 0 instead of going below it,
    // so keeping the player from free hints is up to the caller.
    level().UseHint();
    EXPECT_TRUE(level().IsHintFlying());
    EXPECT_EQ(result().hints, 0);
    EXPECT_EQ(result().hintsUsed, 0);
    for (int i = 0; i < 200 && level().IsHintFlying(); ++i) rig.Run(1);
    // The statistic counts hints that reached a cell, while hintsUsed counts those paid for from
    // the count, so here they are 1 and 0.
    EXPECT_EQ(rig.services.stats["hint_use"], 1.0f);
}

// The hint's cell opened by something else while the hint flew: another cell takes it, or the
// hint comes back when there is none.
TEST_F(GameplayTest, AHintWhoseCellWasOpenedOnTheWayTakesAnotherOrComesBack) {
    for (const bool anotherLeft : {true, false}) {
        SCOPED_TRACE(anotherLeft);
        StartRow("###..");
        // Turns off earned hints; otherwise the opened cells could add hints and the counts below
        // would mix two causes.
        level().ExecuteCommandString("max_hint::0");
        // Only the first cell can take the hint.
        level().ExecuteCommandString("process::block::1 0|2 0::true");
        // With cells 1 and 2 blocked the hint has to choose cell 0, which is then opened under it.
        level().UseHint();
        ASSERT_TRUE(level().IsHintFlying());
        // Unblocked during the flight, so a new target exists on arrival. In the other case the
        // two cells stay blocked and the hint has nowhere to go.
        if (anotherLeft) level().ExecuteCommandString("process::block::1 0|2 0::false");
        // Goes to the board directly, as pointer input is blocked while the hint flies.
        rig.Board().BeginSelectionAt(kFill, {0, 0}, true);
        rig.Board().CommitSelection(kFill, true);
        for (int i = 0; i < 200 && level().IsHintFlying(); ++i) rig.Run(1);
        rig.Settle();
        rig.Run(1);
        // Adds the two flags as 0 or 1. Which of the two cells is chosen is left open, but it must
        // be exactly one.
        const int opened = rig.Cell(1, 0)->opened + rig.Cell(2, 0)->opened;
        EXPECT_EQ(opened, anotherLeft ? 1 : 0);
        // From two start hints, one stays after a spent hint; a hint that comes back makes it two
        // again and also undoes hintsUsed.
        EXPECT_EQ(result().hints, anotherLeft ? 1 : 2);
        EXPECT_EQ(result().hintsUsed, anotherLeft ? 1 : 0);
        EXPECT_EQ(rig.services.stats["hint_use"], anotherLeft ? 1.0f : 0.0f);
        EXPECT_FALSE(level().IsInputBlocked());
        // The statistics live in the fake services and outlast the level, so the next case would
        // otherwise begin at 1.
        rig.services.stats.clear();
    }
}

TEST_F(GameplayTest, TheShopRefillsHintsOnlyWhenNoneIsLeft) {
    StartRow("##");
    EXPECT_FALSE(level().CanRefillHints()) << "two start hints";
    level().UseHint();
    // Stops at the landing without settling the board. A cell that finished opening could earn a
    // hint by the solved share, and the count would then not reach 0.
    for (int i = 0; i < 200 && level().IsHintFlying(); ++i) rig.Run(1);
    level().UseHint();
    EXPECT_TRUE(level().CanRefillHints());
    // The refill depends on the player's start hints as well: with none of them it is not offered,
    // even at a count of 0.
    rig.services.items["hint_start"] = 0;
    EXPECT_FALSE(level().CanRefillHints());
}

// --- the loss and the second chance ----------------------------------------------------------

class LossTest : public GameplayTest {
protected:
    // Loses a level of three filled cells (one error allowed) by a wrong first cell.
    void Lose() {
        // Set before StartRow, because the load reads the limit.
        rig.services.items["error"] = 1;
        StartRow("###");
        rig.Stroke({0, 0}, {0, 0}, kCross);
        ASSERT_TRUE(level().IsEnded());
    }
};

TEST_F(LossTest, ALossAsksForASecondChanceAndPausesWhenItShows) {
    Lose();
    // The loss is complete before the question is asked: the life is already gone when the
    // confirmation is requested, so the answer cannot avoid that.
    EXPECT_EQ(rig.services.Take(), (Calls{"sound errorclick", "sound levelloose", "life lost",
                                          "confirm Confirm_SecondChance"}));
    EXPECT_EQ(rig.services.stats["fail_level_in_row"], 1.0f);
    ASSERT_EQ(rig.services.confirmations.size(), 1u);
    // The level hands the delay of 2 s to the confirmation and does not wait itself, which is why
    // the request is recorded at once.
    EXPECT_EQ(rig.services.confirmations[0].showDelay, 2.0f);
    EXPECT_TRUE(level().IsInputBlocked());
    // Between the loss and the appearance of the window the level is blocked but still running its
    // frames; onShown, called here in place of the window, brings the pause.
    EXPECT_FALSE(level().IsPaused());
    rig.services.confirmations[0].onShown();
    EXPECT_TRUE(level().IsPaused());
    rig.Run(1);
    EXPECT_EQ(rig.TakeEvents(), (Events{"5", "7"}));
}

TEST_F(LossTest, TheAnswersToTheSecondChance) {
    // An answer of 1 asks for a restart, while 0 and -1 both leave. The restart needs a life left
    // after the loss: 5 lives become 4 and it goes ahead, 1 life becomes 0 and a second
    // confirmation follows.
    const struct {
        int32_t answer;
        int32_t lives;  // before the loss takes one
        Calls calls;
    } cases[] = {
        {1, 5, {"tutorial restart"}},
        {1, 1, {"confirm confirm_restart_health_is_empty"}},
        {-1, 5, {"leave"}},
        {0, 5, {"leave"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " " + std::to_string(c.lives));
        rig.services.lives = c.lives;
        // Emptied for each case, so index 0 is the question of this loss and index 1 the one about
        // the empty lives.
        rig.services.confirmations.clear();
        Lose();
        rig.services.Take();
        rig.services.confirmations.at(0).onAnswer(c.answer);
        EXPECT_EQ(rig.services.Take(), c.calls);
        if (c.calls[0] == "tutorial restart") {
            // The restart happens inside the answer: the level runs again at once with its end,
            // block and errors cleared.
            EXPECT_TRUE(level().IsRunning());
            EXPECT_FALSE(level().IsEnded());
            EXPECT_FALSE(level().IsInputBlocked());
            EXPECT_EQ(result().errors, 0);
        }
        if (c.lives == 1) {
            // No life left: either answer leaves.
            EXPECT_EQ(rig.services.confirmations.at(1).showDelay, 2.0f);
            rig.services.confirmations.at(1).onAnswer(1);
            EXPECT_EQ(rig.services.Take(), (Calls{"leave"}));
        }
    }
}

TEST_F(LossTest, WithoutTheSecondChanceTheRestartIsAskedAndWithoutThatTheLevelsFollow) {
    // Removing a window's name makes it unavailable. The questions fall back in order: second
    // chance, then restart, then straight to the level list.
    rig.services.windows.erase("Confirm_SecondChance");
    Lose();
    EXPECT_TRUE(Has(rig.services.Take(), "confirm Confirm_Restart_Finish"));
    rig.services.confirmations.at(0).onAnswer(0);
    EXPECT_EQ(rig.services.Take(), (Calls{"leave"}));

    rig.services.confirmations.clear();
    Lose();
    rig.services.Take();
    rig.services.confirmations.at(0).onAnswer(1);
    EXPECT_EQ(rig.services.Take(), (Calls{"tutorial restart"}));

    // With no window left there is nobody to ask, so the loss reports the problem on stderr and
    // leaves without an answer.
    rig.services.windows.clear();
    testing::internal::CaptureStderr();
    Lose();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Has(rig.services.Take(), "leave"));
    // The level list closes the level; nothing of it stays blocked.
    level().CloseLevel();
    EXPECT_FALSE(level().IsInputBlocked());
}

TEST_F(LossTest, AnAnswerForALevelThatIsGoneDoesNothing) {
    Lose();
    // A copy of the callback, so it can still be called after the level it belongs to has been
    // replaced.
    const LevelServices::Answer late = rig.services.confirmations.at(0).onAnswer;
    ASSERT_TRUE(rig.Start(rig.WriteLevel("other", {"#"})));
    rig.services.Take();
    late(1);
    EXPECT_EQ(rig.services.Take(), Calls{});
    // Two loads make two plays. Had the late answer restarted the new level, the count would be 3.
    EXPECT_EQ(rig.services.level.GetUnsigned("play_count"), 2u);
}

TEST_F(LossTest, ASecondChanceBoughtAfterALossPlaysOn) {
    Lose();
    // Shows the window first, so the purchase has a pause to lift as well as the end and the
    // block.
    rig.services.confirmations.at(0).onShown();
    rig.Run(1);
    rig.TakeEvents();
    level().ExecuteCommandString("buy::secondchance");
    EXPECT_FALSE(level().IsEnded());
    EXPECT_FALSE(level().IsInputBlocked());
    EXPECT_FALSE(level().IsPaused());
    EXPECT_EQ(result().errors, 0);
    EXPECT_EQ(level().Ambient().errorPanel.count, 0);
    rig.Run(1);
    // The purchase is announced before the resume.
    EXPECT_EQ(rig.TakeEvents(), (Events{"11 secondchance", "8"}));
    // Cell 0 was revealed by the losing cross and stays solved, so the two cells left are enough
    // for the win.
    rig.Stroke({1, 0}, {2, 0}, kFill);
    EXPECT_TRUE(level().IsEnded());
    EXPECT_TRUE(Has(rig.services.Take(), "sound levelwin"));
}

TEST_F(LossTest, ASecondChanceOnASolvedLevelWinsIt) {
    rig.services.items["error"] = 1;
    // The single cross both solves the level and loses it. After the second chance no stroke could
    // complete it any more, so the grant itself has to check for the win.
    StartRow("#");
    rig.Stroke({0, 0}, {0, 0}, kCross);
    ASSERT_TRUE(level().IsEnded());
    rig.services.Take();
    level().GrantSecondChance();
    EXPECT_TRUE(level().IsEnded());
    EXPECT_TRUE(Has(rig.services.Take(), "sound levelwin"));
}

// --- the win's music and finish window -------------------------------------------------------

TEST_F(GameplayTest, TheMusicIsLoweredDuringTheWinSoundAndComesBack) {
    // The volume goes down to 0.1 and back to what it was, even if the level closes during the
    // sound. Music already at 0.1 is left alone, so nothing is called.
    const struct {
        float volume;
        bool closeEarly;
        Calls music;
    } cases[] = {
        {0.8f, false, {"music 0.1", "music 0.8"}},
        {0.8f, true, {"music 0.1", "music 0.8"}},
        {0.1f, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeEarly);
        rig.services.musicVolume = c.volume;
        StartRow("#");
        rig.Stroke({0, 0}, {0, 0}, kFill);
        if (c.closeEarly) level().CloseLevel();
        // Runs past the 1 s win sound. In the second case no level is open by then, so the
        // restoring must not depend on one.
        RunSeconds(1.2f);
        Calls music;
        // Keeps the calls that begin with "music", in their order, and ignores the rest of the
        // win.
        for (const std::string& call : rig.services.Take())
            if (call.rfind("music", 0) == 0) music.push_back(call);
        EXPECT_EQ(music, c.music);
    }
}

TEST_F(GameplayTest, WithoutTheFinishWindowTheLevelListFollows) {
    rig.services.windows.erase("GP_Finish");
    StartRow("#");
    // Begins before the winning stroke, so the report about the absent window is caught whether it
    // comes at the win or when the window is due.
    testing::internal::CaptureStderr();
    rig.Stroke({0, 0}, {0, 0}, kFill);
    // Just past the 4.6 s after which the finish window would have come; the leave takes its
    // place.
    RunSeconds(4.7f);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    const Calls calls = rig.services.Take();
    EXPECT_FALSE(Has(calls, "finish GP_Finish"));
    EXPECT_TRUE(Has(calls, "leave"));
    level().CloseLevel();
    EXPECT_FALSE(level().IsInputBlocked());
}

TEST_F(GameplayTest, PausedTheLevelStandsStillButTheFinishTimerRuns) {
    StartRow("##");
    // The second Pause changes nothing and must not send a second event; the same holds for the
    // two Resume calls below.
    level().Pause();
    level().Pause();
    rig.Run(1);
    EXPECT_EQ(rig.TakeEvents(), (Events{"7"}));
    const float time = result().time;
    // The stroke is committed during the pause and has to wait in the board: ten frames later its
    // cell is still closed.
    rig.Board().BeginSelectionAt(kFill, {0, 0}, true);
    rig.Board().CommitSelection(kFill, true);
    rig.Run(10);
    EXPECT_EQ(result().time, time);
    EXPECT_FALSE(rig.Cell(0, 0)->opened) << "the board stands still";
    // A paused level answers an update with -1.
    EXPECT_EQ(level().Update(), -1);
    level().Resume();
    level().Resume();
    // The waiting stroke is carried out now, not lost, so the fill of cell 1 further down
    // completes the level.
    rig.Settle();
    EXPECT_EQ(rig.TakeEvents(), (Events{"8"}));
    rig.Stroke({1, 0}, {1, 0}, kFill);
    ASSERT_TRUE(level().IsEnded());
    // Pausing after the win must not hold up the finish window, or a player who pauses then would
    // be left in an ended level.
    level().Pause();
    RunSeconds(4.7f);
    EXPECT_TRUE(Has(rig.services.Take(), "queue GP_Finish"));
}

// --- closing and restarting at awkward moments -----------------------------------------------

// Closing or restarting during a hint's flight, a pending stroke or a bonus coin's flight
// leaves nothing of the old level; the next level is played to its win.
TEST_F(GameplayTest, ClosingOrRestartingMidFlightLeavesNothingBehind) {
    const std::string next = rig.WriteLevel("next", {"##"});
    // Three things that outlast a single frame. They are stored as functions so each can be
    // started anew in a fresh level, once for closing and once for restarting.
    const std::function<void()> during[] = {
        [&] { level().UseHint(); },
        [&] {
            // Covers all five cells, so if any part of this stroke survived a restart it would
            // open cells of the new level.
            rig.Board().BeginSelectionAt(kFill, {0, 0}, false);
            rig.Board().ExtendSelectionTo(kFill, {4, 0}, false);
            rig.Board().CommitSelection(kFill, false);
        },
        [&] {
            level().ExecuteCommandString("process::make_bonus::0 0");
            rig.Stroke({0, 0}, {0, 0}, kFill);
        },
    };
    for (const bool restart : {false, true})
        for (const auto& start : during) {
            SCOPED_TRACE(restart);
            StartRow("#####");
            start();
            // Three frames, 0.15 s, are enough to begin but not to finish.
            rig.Run(3);
            if (restart)
                level().Restart();
            else
                level().CloseLevel();
            EXPECT_FALSE(level().IsHintFlying());
            EXPECT_FALSE(level().IsInputBlocked());
            EXPECT_EQ(level().LiveBonusCoins().Count(), 0u);
            // Live particles are checked for zero, since stopping the emission alone would leave
            // those already in the air.
            EXPECT_EQ(level().Hint().followParticles.system.liveCount, 0);
            EXPECT_EQ(level().Hint().finishParticles.system.liveCount, 0);
            EXPECT_FALSE(level().Settings().FindAnimation("hint")->playing);
            // The one difference between the two ways out: a restart leaves a running level, a
            // close leaves none.
            EXPECT_EQ(level().IsRunning(), restart);
            if (restart) {
                EXPECT_EQ(result().hintsUsed, 0);
                EXPECT_EQ(rig.Board().SolvedRatio(), 0.0f);
                // One more second gives a leftover stroke or hint the time to show itself.
                rig.Run(20);
                EXPECT_EQ(rig.Board().SolvedRatio(), 0.0f) << "no old stroke opens a new cell";
            }
            ASSERT_TRUE(rig.Start(next));
            rig.Stroke({0, 0}, {1, 0}, kFill);
            EXPECT_TRUE(level().IsEnded());
            // Leaves the win's sweep under way, so the next round also loads a level over one that
            // was just won.
            rig.Run(5);
        }
}

// A restart inside the board's update: the confirmation answered while the stroke that lost
// the level still reports.
TEST_F(LossTest, ARestartAnsweredInsideTheLosingStroke) {
    // The fake answers 1 inside the request itself, so the restart runs while the board is still
    // in the middle of the losing stroke.
    rig.services.answerAtOnce = 1;
    // The limit of 2 lies inside a stroke of four wrong cells. Whatever remains of the stroke
    // belongs to the old level and must add no error to the new one.
    rig.services.items["error"] = 2;
    StartRow("####.");
    rig.Board().BeginSelectionAt(kCross, {0, 0}, false);
    rig.Board().ExtendSelectionTo(kCross, {3, 0}, false);
    rig.Board().CommitSelection(kCross, false);
    rig.Run(30);
    EXPECT_TRUE(level().IsRunning());
    EXPECT_FALSE(level().IsEnded());
    EXPECT_EQ(result().errors, 0);
    // One start and one restart; a second loss reported by the same stroke would restart again and
    // raise the count.
    EXPECT_EQ(rig.services.level.GetUnsigned("play_count"), 2u);
    rig.Stroke({0, 0}, {3, 0}, kFill);
    EXPECT_TRUE(level().IsEnded());
    EXPECT_TRUE(Has(rig.services.Take(), "sound levelwin"));
}

// --- commands --------------------------------------------------------------------------------

TEST_F(GameplayTest, TheCommandsReachTheLevel) {
    // The commands run in this order on one level, and later entries build on earlier ones: resume
    // needs the pause, buy::life expects the 6 hints to be unchanged, and the last pause comes
    // after the close and so has no effect.
    const struct {
        const char* command;
        std::function<bool()> done;
        Events events;
        Calls calls;
    } cases[] = {
        {"pause", [&] { return level().IsPaused(); }, {"7"}, {}},
        {"resume", [&] { return !level().IsPaused(); }, {"8"}, {}},
        {"buy::refill_hint",
         [&] { return result().hints == 6 && level().Controls().Hint()->Count() == 6u; },
         {"11 refill_hint"},
         {}},
        {"buy::life", [&] { return result().hints == 6; }, {"11 life"}, {}},
        {"buy::error",
         [&] {
             return level().LevelRules().allowedErrors == 4 &&
                    level().Ambient().errorPanel.maximum == 4;
         },
         {"11 error"},
         {}},
        {"control::hint::visible::false",
         [&] { return !level().Controls().Hint()->IsVisible(); },
         {},
         {}},
        {"control::is_block::true",
         [&] { return level().Controls().Hint()->IsBlocked(); },
         {},
         {}},
        {"ambient::errors::is_visible::false",
         [&] { return !level().Ambient().errorPanel.visible; },
         {},
         {}},
        {"process::make_bonus::1 0", [&] { return rig.Cell(1, 0)->bonus; }, {}, {}},
        {"tutorial::next_step", [] { return true; }, {}, {"tutorial next"}},
        {"max_hint::2", [&] { return level().LevelRules().hintLimit == 2u; }, {}, {}},
        {"restart",
         [&] { return rig.services.level.GetUnsigned("play_count") == 2u; },
         {"4"},
         {"tutorial restart"}},
        {"close", [&] { return !level().IsRunning(); }, {}, {"tutorial close"}},
        {"pause", [&] { return !level().IsPaused(); }, {}, {}},
    };
    StartRow("##...");
    // Changed after the start, which left the level with the old limit. Only buy::error makes the
    // level read the item again, so a limit of 4 proves that it did.
    rig.services.items["error"] = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        level().ExecuteCommandString(c.command);
        // One frame passes before the events are read; the exact lists then also show that a
        // command had no side effects.
        rig.Run(1);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(rig.TakeEvents(), c.events);
        EXPECT_EQ(rig.services.Take(), c.calls);
    }
}

TEST_F(GameplayTest, MalformedCommandsDoNothing) {
    StartRow("##...");
    // A copy, not a reference, so it keeps the values from before the commands.
    const gcLevelResult before = result();
    // Each fails in its own way: a missing or extra argument, text or a negative number for an
    // amount, a fraction for a count, an unknown name, a cell off the board, or a list with one
    // good and one bad cell, which must be refused whole.
    const char* const commands[] = {
        "",           "buy",         "add_money",       "add_money::x",  "add_money::-5",
        "max_hint",   "max_hint::1.5", "tutorial",      "tutorial::jump", "pause::now",
        "control",    "control::hint::wave::true",       "ambient::clock",
        "process::make_bonus::9 9", "process::block::1 x::true", "jump",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        // Captured anew for each command, so one that fails silently is not covered by another's
        // message.
        testing::internal::CaptureStderr();
        level().ExecuteCommandString(command);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        rig.Run(1);
        EXPECT_EQ(rig.TakeEvents(), Events{});
        EXPECT_EQ(rig.services.Take(), Calls{});
    }
    // An empty argument list is called outside the capture: it must change nothing, but no message
    // is required.
    level().ExecuteCommand({});
    EXPECT_EQ(result().hints, before.hints);
    EXPECT_EQ(level().LevelRules().hintLimit, 4u);
    EXPECT_FALSE(level().IsPaused());
    // Checks for the absent entry, so even a payment of 0 would be noticed.
    EXPECT_EQ(rig.services.stats.count("money"), 0u);
    for (const gcElement* cell : rig.Board().Cells(kAllCells)) EXPECT_FALSE(cell->bonus);
}

}  // namespace
}  // namespace gameplay_testing
