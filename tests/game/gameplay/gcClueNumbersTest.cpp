#include <gtest/gtest.h>

#include "tests/game/gameplay/BoardFixture.h"

namespace board_testing {
namespace {

// The lengths of a line's runs, a crossed one written with a "x".
std::string Numbers(const std::vector<gcClueRun*>& runs) {
    std::string text;
    for (const gcClueRun* run : runs)
        text += (text.empty() ? "" : " ") + std::to_string(run->length) + (run->crossed ? "x" : "");
    return text;
}

class ClueNumbersTest : public BoardTest {
protected:
    void Open(int column, int row, GEElement::Type tool = GEElement::Square) {
        ASSERT_TRUE(board->BeginSelectionAt(tool, {column, row}, true));
        ASSERT_TRUE(board->CommitSelection(tool, true));
        Run(2);
    }
    std::string Row(int row) { return Numbers(board->clueNumbers.RowRuns()[row]); }
    std::string Column(int column) { return Numbers(board->clueNumbers.ColumnRuns()[column]); }
};

TEST_F(ClueNumbersTest, RunsOfEveryRowAndColumn) {
    ASSERT_TRUE(LoadRows({"##.###.", ".......", "#.#.#.#"}));
    EXPECT_EQ(Row(0), "2 3");
    EXPECT_EQ(Row(1), "0");
    EXPECT_EQ(Row(2), "1 1 1 1");
    EXPECT_EQ(Column(0), "1 1");
    EXPECT_EQ(Column(6), "1");
    const gcClueRun* empty = board->clueNumbers.RowRuns()[1][0];
    EXPECT_EQ(empty->firstColumn, 0);
    EXPECT_EQ(empty->lastColumn, 6);
    const gcClueRun* three = board->clueNumbers.RowRuns()[0][1];
    EXPECT_TRUE(three->Contains(5, 0));
    EXPECT_FALSE(three->Contains(6, 0));
    EXPECT_FALSE(three->Contains(4, 1));
}

TEST_F(ClueNumbersTest, TheRulesCrossAsCellsOpen) {
    ASSERT_TRUE(LoadRows({"##.###.", "#.....#", ".......", "......."}));
    // 2 3: the 3, revealed, is the unique longest run.
    for (int c = 3; c < 6; ++c) Open(c, 0);
    EXPECT_EQ(Row(0), "2 3x");
    // The 2 follows by rule e once revealed.
    Open(0, 0);
    EXPECT_EQ(Row(0), "2 3x");
    Open(1, 0);
    EXPECT_EQ(Row(0), "2x 3x");
    // 1 1: the first run revealed at column 0 is crossed, nothing lies left of it.
    Open(0, 1);
    EXPECT_EQ(Row(1), "1x 1");
    // An empty row is crossed only when every cell of it is opened; cross-tool opens count
    // like any other (and an empty cell opened with the fill tool also runs the rules).
    for (int c = 0; c < 6; ++c) Open(c, 2, GEElement::Cross);
    EXPECT_EQ(Row(2), "0");
    Open(6, 2, GEElement::Square);
    EXPECT_EQ(Row(2), "0x");
}

TEST_F(ClueNumbersTest, TheLastFilledCellCrossesTheWholeLine) {
    ASSERT_TRUE(LoadRows({"#.#.#", "....."}));
    Open(2, 0);
    EXPECT_EQ(Row(0), "1 1 1");  // the middle one is not confined
    Open(0, 0);
    EXPECT_EQ(Row(0), "1x 1x 1");  // the first by rule b, the middle by d
    Open(4, 0);
    EXPECT_EQ(Row(0), "1x 1x 1x");
}

TEST_F(ClueNumbersTest, UndoTakesBackOnlyTheCrossesOfItsCells) {
    ASSERT_TRUE(LoadRows({"##.###.", "#......"}));
    ASSERT_TRUE(board->BeginSelectionAt(GEElement::Square, {3, 0}, true));
    ASSERT_TRUE(board->ExtendSelectionTo(GEElement::Square, {5, 0}, true));
    ASSERT_TRUE(board->CommitSelection(GEElement::Square, true));
    Run(10);
    Open(0, 0);
    Open(1, 0);
    EXPECT_EQ(Row(0), "2x 3x");
    EXPECT_EQ(Column(0), "2");
    Open(0, 1);
    EXPECT_EQ(Column(0), "2x");
    // Undoing the last opening uncrosses the runs through 0,1; the row's 3 keeps its cross.
    board->ExecuteCommand({"undo"});
    EXPECT_EQ(Column(0), "2");
    EXPECT_EQ(Row(1), "1");
    EXPECT_EQ(Row(0), "2x 3x");
    EXPECT_FALSE(board->clueNumbers.ColumnRuns()[0][0]->crossAnimation.playing);
    board->ExecuteCommand({"undo"});
    EXPECT_EQ(Row(0), "2 3x");
}

TEST_F(ClueNumbersTest, LaterListenersSeeTheNumbersAndTheBoardUpToDate) {
    ASSERT_TRUE(LoadRows({"#.", ".."}));
    // The recorder subscribed after the board, where the level controller will be.
    std::string seen;
    recorder->onEvent = [&](int32_t event) {
        if (event == 18) seen = Row(0) + " ratio " + std::to_string(board->SolvedRatio());
    };
    Open(0, 0);
    EXPECT_EQ(seen, "1x ratio 1.000000");
}

}  // namespace
}  // namespace board_testing
