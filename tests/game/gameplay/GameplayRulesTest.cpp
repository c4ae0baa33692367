/*
 * Checks the rules of play as plain functions, without a board, hub or window behind them. Most
 * tests pass values in and compare the returned value, and the larger ones loop over a table and
 * print the failing case. Hint rules work differently: they change a gcLevelResult in place, so
 * the order of calls on one result matters. Where a rule treats tutorial levels apart from regular
 * ones, both sides are checked with the same or similar numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/GameplayRules.h"

namespace gameplay {
namespace {

constexpr int32_t kFilled = GEElement::Square;
constexpr int32_t kEmpty = GEElement::Cross;

TEST(GameplayRules, WhatARevealedCellPays) {
    RuleValues rules;
    // The two amounts differ so that a cell coin paid in place of a bonus, or the reverse, shows
    // up.
    rules.coinsPerCell = 2;
    rules.bonusCoins = 7;
    struct Case {
        bool rightTool;
        int32_t type;
        bool bonus;
        bool regular;
        std::string sound;
        int32_t coins, bonusCoins;
        bool refill;
    };
    const Case cases[] = {
        {true, kFilled, false, true, "fulltileclick", 2, 0, true},
        {true, kFilled, true, true, "fulltileclick", 2, 7, true},
        {true, kFilled, true, false, "fulltileclick", 2, 7, true},  // tutorials pay right cells
        {true, kEmpty, true, true, "emptytileclick", 0, 0, false},
        // The wrong tool still reveals a filled cell: paid on a regular pack, never a bonus.
        {false, kFilled, true, true, "errorclick", 2, 0, false},
        {false, kFilled, false, false, "errorclick", 0, 0, false},
        {false, kEmpty, false, true, "errorclick", 0, 0, false},
    };
    for (const Case& c : cases) {
        // Only a filled cell opened with the right tool can pay the bonus and test for a hint
        // refill. The type alone is not enough: the same filled bonus cell pays 2 and 7 with the
        // right tool, but 2 and 0 with the wrong one.
        const CellReward reward = RewardForCell(c.rightTool, c.type, c.bonus, c.regular, rules);
        const std::string where = std::to_string(c.rightTool) + " " + std::to_string(c.type) + " " +
                                  std::to_string(c.bonus) + " " + std::to_string(c.regular);
        EXPECT_EQ(reward.sound, c.sound) << where;
        EXPECT_EQ(reward.coins, c.coins) << where;
        EXPECT_EQ(reward.bonusCoins, c.bonusCoins) << where;
        EXPECT_EQ(reward.testsHintRefill, c.refill) << where;
    }
}

TEST(GameplayRules, StrokesCountErrorsAndEndTheLevel) {
    struct Case {
        const char* what;
        StrokeFacts facts;  // regular, errors, wrong cells, allowed, solved ratio
        StrokeOutcome outcome;
    };
    // On a regular level the wrong cells are added to the errors and the limit is tested before
    // the win: 2 + 1 reaches 3 and loses even at ratio 1.0, while 0 + 1 still wins. A clean stroke
    // cannot lose, or 0 errors at 0 allowed would end the level at once. Tutorials keep errors at
    // 0, win only on a clean stroke, and lose on a wrong cell when none is allowed.
    const Case cases[] = {
        {"clean stroke", {true, 0, 0, 3, 0.5f}, {0, LevelEnd::kNone}},
        {"clean solving stroke", {true, 2, 0, 3, 1.0f}, {2, LevelEnd::kWon}},
        {"two wrong of three", {true, 0, 2, 3, 0.5f}, {2, LevelEnd::kNone}},
        {"reaching the limit", {true, 2, 1, 3, 0.5f}, {3, LevelEnd::kLost}},
        {"limit on the solving stroke", {true, 2, 1, 3, 1.0f}, {3, LevelEnd::kLost}},
        {"wrong but solving", {true, 0, 1, 3, 1.0f}, {1, LevelEnd::kWon}},
        {"tutorial: errors stay 0", {false, 0, 4, 3, 0.5f}, {0, LevelEnd::kNone}},
        {"tutorial: wrong cells never win", {false, 0, 1, 3, 1.0f}, {0, LevelEnd::kNone}},
        {"tutorial: clean stroke wins", {false, 0, 0, 3, 1.0f}, {0, LevelEnd::kWon}},
        {"tutorial without allowed errors", {false, 0, 1, 0, 0.5f}, {0, LevelEnd::kLost}},
        {"clean stroke at 0 allowed", {true, 0, 0, 0, 0.5f}, {0, LevelEnd::kNone}},
    };
    for (const Case& c : cases) {
        const StrokeOutcome outcome = FinishStroke(c.facts);
        EXPECT_EQ(outcome.errors, c.outcome.errors) << c.what;
        EXPECT_EQ(outcome.end, c.outcome.end) << c.what;
    }
    // Undo takes back the wrong cells of the stroke, 3 - 1 = 2. A tutorial never counted them, so
    // its total stays 0 instead of going to -1.
    EXPECT_EQ(ErrorsAfterUndo(true, 3, 1), 2);
    EXPECT_EQ(ErrorsAfterUndo(false, 0, 1), 0);
}

// Reveals `filled` cells one by one and gives the number revealed at each refill.
std::vector<int> RefillPoints(uint32_t limit, int filled, gcLevelResult& result) {
    std::vector<int> points;
    // The same result goes through all the calls, so a hint gained at one cell affects whether a
    // later cell earns another.
    for (int revealed = 1; revealed <= filled; ++revealed)
        if (RefillHint(result, limit, float(revealed) / float(filled))) points.push_back(revealed);
    return points;
}

TEST(GameplayRules, HintsRefillBySolvedRatio) {
    gcLevelResult result;
    // Limit 4: more than 1/5, 2/5, 3/5, 4/5 of 10 cells; exactly 2/10 is not more than 1/5.
    EXPECT_EQ(RefillPoints(4, 10, result), (std::vector<int>{3, 5, 7, 9}));
    // Each refill raises both the hints held and the running total earned, so four refill points
    // leave 4 in each.
    EXPECT_EQ(result.hints, 4);
    EXPECT_EQ(result.hintsEarned, 4);

    // Never above the limit: hints held at the limit earn nothing, one spent refills later.
    gcLevelResult full;
    full.hints = 4;
    EXPECT_TRUE(RefillPoints(4, 10, full).empty());
    gcLevelResult spent;
    spent.hints = 3;
    // With 3 held, the third cell (3/10 is over 1/5) brings the count to the limit of 4, and the
    // later thresholds then give nothing.
    EXPECT_EQ(RefillPoints(4, 10, spent), (std::vector<int>{3}));
    EXPECT_EQ(spent.hints, 4);

    // Limit 0 (the settings file without "max_hints"): never.
    gcLevelResult none;
    EXPECT_TRUE(RefillPoints(0, 10, none).empty());
    EXPECT_EQ(none.hints, 0);
}

TEST(GameplayRules, HintsSpentStartedAndOffered) {
    gcLevelResult result;
    result.hints = 1;
    EXPECT_TRUE(SpendHint(result));
    // With no hint left the call returns false and changes neither counter, so hints cannot go
    // below 0.
    EXPECT_FALSE(SpendHint(result));  // flies, but counts nothing
    EXPECT_EQ(result.hints, 0);
    EXPECT_EQ(result.hintsUsed, 1);

    // A regular level adds the two numbers, 2 + 3 = 5; with the flag set the same numbers give 3.
    EXPECT_EQ(StartHints(2, false, 3), 5);
    EXPECT_EQ(StartHints(2, true, 3), 3);

    // A refill needs the flag set and a count below the limit. A limit of 0 refuses as well,
    // because 0 is not below 0.
    EXPECT_TRUE(CanRefillHints(true, 0, 1));
    EXPECT_FALSE(CanRefillHints(false, 0, 1));
    EXPECT_FALSE(CanRefillHints(true, 1, 1));
    EXPECT_FALSE(CanRefillHints(true, 0, 0));

    // The points lie 33% and 66% of the way from start to target, each shifted vertically by its
    // own offset. The first is x = 900 - 198 = 702, y = 400 - 99 - 90 = 211; the second is x =
    // 504, y = 400 - 198 - 40 = 162.
    const auto [first, second] = HintControlPoints({900, 400}, {300, 100}, -90, -40);
    EXPECT_FLOAT_EQ(first.x, 900 - 600 * 0.33f);
    EXPECT_FLOAT_EQ(first.y, 400 - 300 * 0.33f - 90);
    EXPECT_FLOAT_EQ(second.x, 900 - 600 * 0.66f);
    EXPECT_FLOAT_EQ(second.y, 400 - 300 * 0.66f - 40);
}

TEST(GameplayRules, StarsAndTheKeptBest) {
    // Two errors already give the lowest rating, and 5 errors still give one star, not none.
    for (const auto& [errors, stars] : {std::pair{0, 3}, {1, 2}, {2, 1}, {5, 1}})
        EXPECT_EQ(StarsForErrors(errors), stars) << errors;
    const LevelBest none;
    EXPECT_EQ(KeepBest(none, 2, 80.0f), (LevelBest{2, 80.0f}));
    // A replay with more errors and a slower time keeps both.
    EXPECT_EQ(KeepBest({3, 60.0f}, 1, 90.0f), (LevelBest{3, 60.0f}));
    // Stars and time are judged separately, so the kept pair can come from two different plays: 3
    // stars from this one, 60 seconds from the earlier one.
    EXPECT_EQ(KeepBest({2, 60.0f}, 3, 75.0f), (LevelBest{3, 60.0f}));
    EXPECT_EQ(KeepBest({3, 60.0f}, 1, 45.0f), (LevelBest{3, 45.0f}));
}

TEST(GameplayRules, StatisticsOfAWinAndALoss) {
    using C = StatChange;
    gcLevelResult clean;
    clean.time = 42.5f;
    clean.coins = 30;
    // The time sits in the fourth field, with 0 in the whole-number amount. The change only
    // proposes a new minimum: a slower time leaves the stored one alone.
    const StatChanges cleanWin = {{C::kAdd, "without_hint_in_row", 1},
                                  {C::kAdd, "without_error_in_row", 1},
                                  {C::kReset, "fail_level_in_row"},
                                  {C::kLower, "level_time_min", 0, 42.5f},
                                  {C::kAdd, "money", 30}};
    EXPECT_EQ(WinStatistics(clean, true), cleanWin);

    // Only the two counters differ from the clean result, so just the hint and error streaks turn
    // from an add into a reset.
    gcLevelResult helped = clean;
    helped.hintsUsed = 1;
    helped.errors = 2;
    const StatChanges helpedWin = {{C::kReset, "without_hint_in_row"},
                                   {C::kReset, "without_error_in_row"},
                                   {C::kReset, "fail_level_in_row"},
                                   {C::kLower, "level_time_min", 0, 42.5f},
                                   {C::kAdd, "money", 30}};
    EXPECT_EQ(WinStatistics(helped, true), helpedWin);
    // A tutorial level: the money only.
    EXPECT_EQ(WinStatistics(helped, false), (StatChanges{{C::kAdd, "money", 30}}));

    // A loss breaks the same two streaks as a helped win, but leaves the best time and the money
    // alone.
    EXPECT_EQ(LossStatistics(), (StatChanges{{C::kAdd, "fail_level_in_row", 1},
                                             {C::kReset, "without_error_in_row"},
                                             {C::kReset, "without_hint_in_row"}}));
}

TEST(GameplayRules, AfterTheLevel) {
    // Only exactly 1 pays, so the rule is not a mere test for non-zero.
    EXPECT_TRUE(PaysLevelMoney(1));
    EXPECT_FALSE(PaysLevelMoney(2));
    EXPECT_FALSE(PaysLevelMoney(0));

    EXPECT_EQ(LoweredMusicVolume(0.8f), 0.1f);
    // No value means the volume is left alone. Music already at or below 0.1 must not be set
    // again, since that would make silent music audible.
    EXPECT_EQ(LoweredMusicVolume(0.1f), std::nullopt);
    EXPECT_EQ(LoweredMusicVolume(0.0f), std::nullopt);

    EXPECT_STREQ(RestartConfirmationName(0), "confirm_restart_health_is_empty");
    EXPECT_STREQ(RestartConfirmationName(1), "Confirm_Restart_Finish");
    // Only yes restarts; no, and a window closed without an answer, leave: the second chance
    // is never free.
    EXPECT_EQ(AfterSecondChanceAnswer(1, 2), LossStep::kRestart);
    // The second argument matters only after a yes: with 2 the level restarts, with 0 another
    // confirmation comes first.
    EXPECT_EQ(AfterSecondChanceAnswer(1, 0), LossStep::kNoLifeConfirmation);
    EXPECT_EQ(AfterSecondChanceAnswer(-1, 2), LossStep::kLeave);
    EXPECT_EQ(AfterSecondChanceAnswer(0, 2), LossStep::kLeave);
}

TEST(GameplayRules, ToolsOfTheButtons) {
    const GEElement::Type fill = GEElement::Square, cross = GEElement::Cross;
    EXPECT_EQ(ToolForButton(1, true), fill);
    EXPECT_EQ(ToolForButton(2, true), cross);
    EXPECT_EQ(ToolForButton(1, false), cross);
    EXPECT_EQ(ToolForButton(2, false), fill);
    EXPECT_EQ(ToolForButton(4, false), fill);  // the middle button fills
    struct Case {
        int32_t left, right;
        GEElement::Type tool;  // with the fill tool on the left button
    };
    // Each number tells how long a button has been held: 0 is not held, -1 is released in this
    // pass, and a larger number means pressed earlier. The button held longer decides, so {4, 9}
    // gives the cross and {9, 4} the fill. A tie goes to the right button, and with neither held
    // the left button's tool is shown.
    const Case cases[] = {
        {0, 0, fill},   {5, 0, fill},  {0, 3, cross},  // one button held
        {-1, 7, cross},                                // the left released in this pass
        {-1, 0, cross}, {4, 9, cross}, {4, 4, cross},  // the right pressed first or with it
        {9, 4, fill},                                  // the right pressed later
        {5, -1, fill},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoverTool(c.left, c.right, true), c.tool) << c.left << " " << c.right;
    EXPECT_EQ(HoverTool(0, 3, false), fill);
}

}  // namespace
}  // namespace gameplay
