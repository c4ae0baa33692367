#pragma once

#include <string>

#include "tools/levels/Picture.h"

namespace levels {

// The screen and the metrics of the clue numbers that every level is laid out for. One cell
// size serves every level: the clue number panels are described once for the whole game and
// put the numbers half a cell from the board corner along the line, so cells of another size
// would not line up with their numbers.
struct LayoutMetrics {
    int screenWidth = 1024;
    int screenHeight = 768;
    // The part of the screen the board and its clue numbers share; the strip to the right is
    // left to the level's controls.
    int areaLeft = 8;
    int areaTop = 12;
    int areaRight = 872;
    int areaBottom = 756;
    int cellSize = 26;
    int blockGap = 2;  // written as the negative block shift
    // Row numbers: distance from the board's left edge to the nearest number's centre, the
    // step between numbers, and half the width of a number of one and of two digits in the
    // clue font (the game's tests hold these to the shipped "numbers" file and font).
    int rowNumbersDistance = 16;
    int rowNumbersInterval = 22;
    int rowNumberHalfWidthOneDigit = 5;
    int rowNumberHalfWidthTwoDigits = 10;
    // Column numbers, upwards from the board's top edge.
    int columnNumbersDistance = 14;
    int columnNumbersInterval = 18;
    int columnNumberHalfHeight = 9;

    int RowNumberHalfWidth(int value) const {
        return value >= 10 ? rowNumberHalfWidthTwoDigits : rowNumberHalfWidthOneDigit;
    }
};

struct BoardLayout {
    int cellSize = 0;
    int blockColumns = 0;  // cells per block across
    int blockRows = 0;     // cells per block down
    int shift = 0;         // block shift, both axes (negative: a gap between blocks)
    int boardWidth = 0;
    int boardHeight = 0;
    int positionX = 0;  // board centre
    int positionY = 0;
    int cluesLeft = 0;  // room the row numbers take left of the board
    int cluesTop = 0;   // room the column numbers take above it
    unsigned bonuses = 0;

    int CornerX() const { return positionX - boardWidth / 2; }
    int CornerY() const { return positionY - boardHeight / 2; }
    // A block's sprite: its cells and the gap on every side (shared with the next block).
    int BlockWidth() const { return blockColumns * cellSize + 2 * -shift; }
    int BlockHeight() const { return blockRows * cellSize + 2 * -shift; }
};

// Cells per block for a line of that many cells: 5, else 4, else 3 when one divides it, else 5.
int BlockSizeFor(int cells);

// Places the board and its numbers inside the area, centred. False with a message when the
// picture does not fit.
bool LayoutBoard(const Picture& picture, const LayoutMetrics& metrics, BoardLayout& layout,
                 std::string& error);

// The largest number of runs in any row and in any column.
int MostRowRuns(const Picture& picture);
int MostColumnRuns(const Picture& picture);

// How far the clue numbers reach out from the board: left of it (the farthest edge of any
// row's first number) and above it.
int RowCluesReach(const Picture& picture, const LayoutMetrics& metrics);
int ColumnCluesReach(const Picture& picture, const LayoutMetrics& metrics);

}  // namespace levels
