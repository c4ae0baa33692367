/*
 * Checks how LayoutBoard turns a picture and LayoutMetrics into the size and position of a board.
 * Blank makes the pictures, and its pattern decides how much room the clue numbers take. The tests
 * cover exact sizes, the limits of the screen area, refusals with a message, and the choice of
 * block size.
 */
#include <gtest/gtest.h>

#include "tools/levels/BoardLayout.h"

namespace levels {
namespace {

// Cells are stored row by row. Without the checker pattern the diagonal is filled, so a line has
// one run at most and its clues stay short; 25x20 gives 20 filled cells.
Picture Blank(int columns, int rows, bool checkered) {
    Picture picture;
    picture.name = "p";
    picture.columns = columns;
    picture.rows = rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            picture.cells.push_back(checkered ? (row + column) % 2 == 0 : column == row);
    return picture;
}

TEST(BoardLayoutTest, BoardSizeFollowsBlocksAndGaps) {
    LayoutMetrics metrics;
    metrics.cellSize = 20;
    BoardLayout layout;
    std::string error;
    // 10 cells of 20 in blocks of 5 with gaps of 2: 2 x 100 + 3 x 2.
    ASSERT_TRUE(LayoutBoard(Blank(10, 10, false), metrics, layout, error)) << error;
    EXPECT_EQ(layout.boardWidth, 206);
    EXPECT_EQ(layout.boardHeight, 206);
    EXPECT_EQ(layout.shift, -2);
    // Five cells of 20 plus a gap of 2 on both sides.
    EXPECT_EQ(layout.BlockWidth(), 104);
    // The position is the centre of the board: the corner plus 206 / 2 = 103.
    EXPECT_EQ(layout.CornerX() + layout.boardWidth / 2, layout.positionX);
}

TEST(BoardLayoutTest, KeepsBoardAndCluesInsideTheArea) {
    LayoutMetrics metrics;
    for (auto [columns, rows] : {std::pair{5, 5}, {15, 10}, {20, 20}, {25, 20}}) {
        Picture picture = Blank(columns, rows, false);
        BoardLayout layout;
        std::string error;
        ASSERT_TRUE(LayoutBoard(picture, metrics, layout, error)) << error;
        EXPECT_GE(layout.CornerX() - layout.cluesLeft, metrics.areaLeft);
        EXPECT_GE(layout.CornerY() - layout.cluesTop, metrics.areaTop);
        EXPECT_LE(layout.CornerX() + layout.boardWidth, metrics.areaRight);
        EXPECT_LE(layout.CornerY() + layout.boardHeight, metrics.areaBottom);
        // At least one bonus, and never more than there are filled cells.
        EXPECT_GE(layout.bonuses, 1u);
        EXPECT_LE(static_cast<int>(layout.bonuses), picture.FilledCount());
    }
}

TEST(BoardLayoutTest, RefusesWhatDoesNotFit) {
    BoardLayout layout;
    std::string error;
    // A checkered 25x20 grid has thirteen runs in every row: too many numbers left of it.
    EXPECT_FALSE(LayoutBoard(Blank(25, 20, true), LayoutMetrics{}, layout, error));
    EXPECT_NE(error.find("the area is"), std::string::npos);
    // The diagonal needs one clue number per row, so it is the 40 columns that do not fit.
    EXPECT_FALSE(LayoutBoard(Blank(40, 10, false), LayoutMetrics{}, layout, error));
}

TEST(BoardLayoutTest, PicksBlocksThatDivideTheLine) {
    EXPECT_EQ(BlockSizeFor(10), 5);
    EXPECT_EQ(BlockSizeFor(8), 4);
    EXPECT_EQ(BlockSizeFor(9), 3);
    // No block size divides 7, so it falls back to 5.
    EXPECT_EQ(BlockSizeFor(7), 5);
}

}  // namespace
}  // namespace levels
