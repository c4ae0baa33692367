// Pointer input through the level controller as the game object hands it on: presses, drags
// and releases with either button, the two-button reset, the hover, input held back while
// paused or blocked; and shipped levels played to their win and their loss by the pointer
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ZS_INPUT_STATE.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "tests/game/gameplay/GameplayRig.h"
#include "tests/support/RecordingDevice.h"

namespace gameplay_testing {
namespace {

using Calls = std::vector<std::string>;
using Events = std::vector<std::string>;
using ZAR::ZS_VECTOR2i;

// Matches a whole entry, not a part of it: "finish" does not find "finish GP_Finish".
bool Has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Gives each test a recording device and a level rig on top of it. The device is declared first,
// so it is constructed before the rig and outlives it. Tests start a level, move and press through
// the rig, let it run on, and then look at the board, the events or the faked services.
class GameplayInputTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a rig that is not ready.
    void SetUp() override { ASSERT_TRUE(rig.ready); }
    gcGameplay& level() { return rig.Level(); }
    // Starts a level drawn as text, with one string per row and "#" for a filled cell. The calls
    // and events caused by the start are thrown away, so what a test takes later comes from its
    // own input.
    void StartRows(const std::vector<std::string>& rows) {
        ASSERT_TRUE(rig.Start(rig.WriteLevel("input", rows)));
        rig.services.Take();
        rig.TakeEvents();
    }

    testkit::RecordingDevice device;
    GameplayRig rig;
};

// The stroke takes the tool of the button released, by the check mode's state.
TEST_F(GameplayInputTest, AReleaseCommitsTheStrokeWithTheReleasedButtonsTool) {
    // With the fill tool on, button 1 fills and button 2 crosses; with it off they swap. The
    // middle button, 4, fills in both of its rows: in {1, 4, false, true} button 1 alone would
    // have crossed, yet the stroke fills.
    const struct {
        int32_t press;
        int32_t release;
        bool fillTool;
        bool filled;  // opened with the fill tool
    } cases[] = {
        {1, 1, true, true},   {2, 2, true, false}, {1, 1, false, false},
        {2, 2, false, true},  {1, 4, false, true}, {2, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.press) + " " + std::to_string(c.release) + " " +
                     std::to_string(c.fillTool));
        StartRows({"###.."});
        level().ExecuteCommandString(std::string("control::check_mode::tool::") +
                                     (c.fillTool ? "true" : "false"));
        rig.MoveTo(rig.CellCentre(0, 0));
        rig.Press(c.press);
        rig.MoveTo(rig.CellCentre(1, 0));
        rig.MoveTo(rig.CellCentre(2, 0));
        // The cell where the press began counts, so moving from column 0 to 2 selects 3 cells.
        EXPECT_EQ(rig.Board().Cells(kSelection).size(), 3u);
        // The middle button pressed and released during the stroke commits it.
        if (c.release != c.press) {
            rig.Press(c.release);
            rig.Release(c.release);
        }
        // When the middle button has already committed the stroke, this late release must not
        // change the outcome checked below.
        rig.Release(c.press);
        rig.Settle();
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(rig.Cell(column, 0)->opened) << column;
            // All three cells belong to the picture, so a cross opens them too but leaves them
            // marked as not correct. The flag therefore tells which tool was applied.
            EXPECT_EQ(rig.Cell(column, 0)->correct, c.filled) << column;
        }
        // The next case starts a new level on the same rig, so this one is closed first.
        level().CloseLevel();
    }
}

TEST_F(GameplayInputTest, BothButtonsHeldResetTheSelection) {
    StartRows({"#####"});
    rig.MoveTo(rig.CellCentre(0, 0));
    rig.Press(1);
    rig.MoveTo(rig.CellCentre(3, 0));
    ASSERT_EQ(rig.Board().Cells(kSelection).size(), 4u);
    EXPECT_EQ(rig.Press(2), -109) << "the press is consumed";
    EXPECT_TRUE(rig.Board().Cells(kSelection).empty());
    rig.Release(2);
    rig.Release(1);
    rig.Run(10);
    // Both buttons were released after the reset, so a cell opened here would mean that a release
    // had committed the dropped selection.
    for (const gcElement* cell : rig.Board().Cells(kAllCells)) EXPECT_FALSE(cell->opened);
    // Without a selection the second press is an ordinary one.
    rig.MoveTo({10, 10});
    rig.Press(1);
    EXPECT_EQ(rig.Press(2), 0);
}

TEST_F(GameplayInputTest, TheResetControlResetsTheSelection) {
    StartRows({"#####"});
    rig.MoveTo(rig.CellCentre(0, 0));
    rig.Press(1);
    rig.MoveTo(rig.CellCentre(2, 0));
    // Another control action comes first, to show that the selection is not dropped by just any of
    // them.
    level().OnControlAction(gcControl_Delegate::kToolSwitched);
    EXPECT_EQ(rig.Board().Cells(kSelection).size(), 3u);
    level().OnControlAction(gcControl_Delegate::kResetSelection);
    EXPECT_TRUE(rig.Board().Cells(kSelection).empty());
}

TEST_F(GameplayInputTest, InputWaitsWhilePausedOrBlocked) {
    StartRows({"#####"});
    // Reports whether a two-cell stroke had any effect. A selection left standing counts as well
    // as an opened cell, so a stroke that began but was not committed is noticed too.
    const auto tryStroke = [&] {
        rig.MoveTo(rig.CellCentre(0, 0));
        EXPECT_EQ(rig.Press(1), 0);
        rig.MoveTo(rig.CellCentre(1, 0));
        rig.Release(1);
        rig.Run(10);
        return rig.Cell(0, 0)->opened || !rig.Board().Cells(kSelection).empty();
    };
    level().Pause();
    EXPECT_FALSE(tryStroke());
    level().Resume();
    level().UseHint();
    ASSERT_TRUE(level().IsInputBlocked());
    EXPECT_FALSE(rig.Cell(0, 0)->opened && rig.Cell(1, 0)->opened);
    EXPECT_TRUE(rig.Board().Cells(kSelection).empty());
    // The bound of 200 keeps a hint that does not land from hanging the test.
    for (int i = 0; i < 200 && level().IsHintFlying(); ++i) rig.Run(1);
    EXPECT_TRUE(tryStroke()) << "after the hint has landed";
}

TEST_F(GameplayInputTest, ThePointerEnteringAndLeavingTheBoardIsTold) {
    StartRows({"#####"});
    rig.MoveTo({10, 10});
    // Drops whatever the first move caused, so the list starts with the pointer known to be
    // outside.
    rig.TakeEvents();
    rig.MoveTo(rig.CellCentre(0, 0));
    rig.MoveTo(rig.CellCentre(4, 0));
    rig.MoveTo({10, 10});
    rig.MoveTo({20, 10});
    // Four moves give two events: moving from cell to cell inside, or from point to point outside,
    // tells nothing more.
    EXPECT_EQ(rig.TakeEvents(), (Events{"9", "10"}));
    EXPECT_FALSE(level().IsOverBoard());
}

TEST_F(GameplayInputTest, AStrokeBeingDrawnWhenTheLevelEndsLeavesNoMarks) {
    StartRows({"##..."});
    // The picture is cells 0 and 1, and this stroke goes straight to the board. That solves the
    // level while the pointer stays free to begin a second stroke.
    rig.Board().BeginSelectionAt(GEElement::Square, {0, 0}, false);
    rig.Board().ExtendSelectionTo(GEElement::Square, {1, 0}, false);
    rig.Board().CommitSelection(GEElement::Square, false);
    // A new stroke begun while the last cells of the picture still open.
    rig.MoveTo(rig.CellCentre(2, 0));
    rig.Press(1);
    rig.MoveTo(rig.CellCentre(4, 0));
    // The button is still down while the level runs to its end, so the selection has to be removed
    // by the ending and not by a release.
    rig.Settle();
    ASSERT_TRUE(level().IsEnded());
    EXPECT_TRUE(rig.Board().Cells(kSelection).empty());
    rig.Release(1);
    rig.Run(10);
    // The late release finds no selection to commit, so a cell under the abandoned stroke stays
    // closed.
    EXPECT_FALSE(rig.Cell(3, 0)->opened);
}

// --- shipped levels by the pointer alone -----------------------------------------------------

// Every run of filled cells of a row, as (first column, last column).
std::vector<std::pair<int, int>> FilledRuns(gcProcess& board, int row) {
    // For a row like ".##.#" column 1 starts {1, 1}, column 2 extends it to {1, 2}, and column 4
    // starts {4, 4} because the last run ended at 2, not 3. A row without filled cells gives an
    // empty list.
    std::vector<std::pair<int, int>> runs;
    for (int column = 0; column < board.Columns(); ++column) {
        if (board.CellAt(column, row)->type != GEElement::Square) continue;
        if (!runs.empty() && runs.back().second == column - 1)
            runs.back().second = column;
        else
            runs.push_back({column, column});
    }
    return runs;
}

TEST_F(GameplayInputTest, AShippedLevelIsPlayedToItsWinByThePointer) {
    // The starting values make each change visible: 9999 can be lowered by the level's time, 2
    // grows to 3, and 3 falls to 0. The hint count is absent, so it starts from 0 and ends at 1.
    rig.services.stats = {{"level_time_min", 9999.0f}, {"without_error_in_row", 2.0f},
                          {"fail_level_in_row", 3.0f}};
    ASSERT_TRUE(rig.Start(rig.ShippedLevel("pack_03", "lvl01.xml")));
    gcProcess& board = rig.Board();
    ASSERT_EQ(board.Columns(), 10);
    // One drag per run keeps the strokes off the empty cells between runs, which would otherwise
    // be filled by mistake and counted as errors.
    for (int row = 0; row < board.Rows(); ++row)
        for (const auto& [first, last] : FilledRuns(board, row)) rig.Drag({first, row}, {last, row});
    rig.Settle();
    rig.Run(1);

    ASSERT_TRUE(level().IsEnded());
    const gcLevelResult& result = level().Result();
    const int filled = static_cast<int>(board.Cells(kFilledCells).size());
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.coins, filled + 5) << "a coin per cell, and the bonus cell's";
    // No money was set beforehand, so the statistic starts at 0 and holds this level's coins
    // alone.
    EXPECT_EQ(rig.services.stats["money"], static_cast<float>(result.coins));
    EXPECT_EQ(rig.services.stats["without_error_in_row"], 3.0f);
    EXPECT_EQ(rig.services.stats["without_hint_in_row"], 1.0f);
    EXPECT_EQ(rig.services.stats["fail_level_in_row"], 0.0f);
    EXPECT_EQ(rig.services.stats["level_time_min"], result.time);
    EXPECT_GT(result.time, 1.0f);
    EXPECT_EQ(rig.services.level.GetInt("stars"), 3);
    // Compares addresses: the window is handed the level's own result, not a copy.
    EXPECT_EQ(rig.services.finishResult, &result);
    const Calls calls = rig.services.Take();
    EXPECT_TRUE(Has(calls, "finish GP_Finish"));
    EXPECT_TRUE(Has(calls, "save"));
    // The result is set at the win, but the window is queued only during the steps that follow.
    // Take has emptied the list, so the last check sees later calls alone.
    EXPECT_FALSE(Has(calls, "queue GP_Finish"));
    rig.Run(100);
    EXPECT_TRUE(Has(rig.services.Take(), "queue GP_Finish"));
}

TEST_F(GameplayInputTest, AShippedLevelIsLostByErrorsThroughThePointer) {
    rig.services.items["error"] = 3;
    rig.services.stats = {{"without_error_in_row", 2.0f}, {"without_hint_in_row", 4.0f}};
    ASSERT_TRUE(rig.Start(rig.ShippedLevel("pack_01", "lvl02.xml")));
    gcProcess& board = rig.Board();
    int wrong = 0;
    // The right button crosses: on filled cells, one by one.
    for (gcElement* cell : board.Cells(kFilledCells)) {
        if (wrong == 3) break;
        // Start and end are the same cell, so each drag is one wrong cross. Settling after it lets
        // the error be counted before the next one.
        rig.Drag({cell->column, cell->row}, {cell->column, cell->row}, 2);
        rig.Settle();
        ++wrong;
        EXPECT_EQ(level().Result().errors, wrong);
        EXPECT_EQ(level().Ambient().errorPanel.count, wrong);
    }
    ASSERT_TRUE(level().IsEnded());
    const Calls calls = rig.services.Take();
    EXPECT_TRUE(Has(calls, "sound levelloose"));
    EXPECT_TRUE(Has(calls, "life lost"));
    EXPECT_TRUE(Has(calls, "confirm Confirm_SecondChance"));
    EXPECT_FALSE(Has(calls, "save")) << "only the life's own save";
    EXPECT_EQ(rig.services.stats["fail_level_in_row"], 1.0f);
    EXPECT_EQ(rig.services.stats["without_error_in_row"], 0.0f);
    EXPECT_EQ(rig.services.stats["without_hint_in_row"], 0.0f);
    // The fake starts with 5 lives and takes one for each loss reported.
    EXPECT_EQ(rig.services.lives, 4);
    // Further strokes wait under the confirmation.
    gcElement* left = board.Cells(kFilledCells).back();
    rig.Drag({left->column, left->row}, {left->column, left->row}, 1);
    rig.Run(10);
    EXPECT_FALSE(left->opened);
}

}  // namespace
}  // namespace gameplay_testing
