#pragma once

// The board's geometry: where cells and clue numbers lie. Plain arithmetic with no includes,
// shared by the game and the level tool (its writer and its checker), so that the shipped
// levels and the board can never disagree.
//
// Along one side of the board: `cells` cells of `cellSize` pixels in blocks of `perBlock`
// cells; `shift` is the signed block shift (negative: a gap of -shift pixels between blocks and
// around them). The corner is the board's top-left corner; the origin is the corner minus the
// shift, the reference of cell placement and of hit tests.

namespace gameplay {

// Whole or partial blocks along a side; 0 without a positive block size.
constexpr int BlockCount(int cells, int perBlock) {
    return perBlock > 0 ? (cells + perBlock - 1) / perBlock : 0;
}

// The board's extent along a side: the blocks' cells minus the block shift once per block
// and once more (a gap on both ends).
constexpr int BoardExtent(int cells, int perBlock, int cellSize, int shift) {
    const int blocks = BlockCount(cells, perBlock);
    return blocks * (cellSize * perBlock) - (blocks + 1) * shift;
}

constexpr float BoardCorner(float centre, int extent) {
    return centre - static_cast<float>(extent) * 0.5f;
}

constexpr float BoardOrigin(float corner, int shift) {
    return corner - static_cast<float>(shift);
}

// Block boundaries passed before cell `index`: the block shift is applied once per finished
// block, as cells are laid out one after another.
constexpr int BlocksBefore(int index, int perBlock) {
    return perBlock > 0 ? index / perBlock : 0;
}

// The centre of cell `index`, measured from the origin.
constexpr float CellCentreOffset(int index, int cellSize, int perBlock, int shift) {
    return static_cast<float>(cellSize) * 0.5f + static_cast<float>(index * cellSize) -
           static_cast<float>(BlocksBefore(index, perBlock) * shift);
}

// The cell index under a point (the pointer in whole game pixels), or -1. The distance from
// the origin is truncated to whole pixels and divided by the cell size; block gaps are not
// taken into account. -1 for a negative distance, a cell size below 1, or an index at or past
// `cells`.
constexpr int CellIndexUnder(float point, float origin, int cellSize, int cells) {
    const int distance = static_cast<int>(point - origin);
    if (distance < 0 || cellSize < 1) return -1;
    const int index = distance / cellSize;
    return index < cells ? index : -1;
}

// One step along a line toward a cell `delta` cells away: -1, 0 or 1.
constexpr int StepToward(int delta) {
    return (delta > 0) - (delta < 0);
}

// Integer truncation toward zero of a float within int range, as the clue panels place slots.
constexpr int TruncatePixels(float value) {
    return static_cast<int>(value);
}

// The clue slot of line `line` along the side (a row's y for the row numbers, a column's x for
// the column numbers): the truncated base, one cell step per line and the block shift once for
// line 0 and once more at each block start. The result equals the cell's centre when the base
// is the corner plus half a cell.
constexpr int ClueLineSlot(float base, int line, int cellStep, int perBlock, int shift) {
    const int starts = perBlock > 0 ? line / perBlock + 1 : 0;
    return TruncatePixels(base) + line * cellStep - starts * shift;
}

// The slot of the `fromBoard`-th number of a line across the side (0 nearest the board):
// the truncated corner minus the first shift, then one interval further away per number.
constexpr int ClueNumberSlot(float corner, float firstShift, int fromBoard, int interval) {
    return TruncatePixels(corner - firstShift) - fromBoard * interval;
}

// How far a line's clue numbers reach out from the board's edge: the first shift, the
// intervals to the farthest number, and that number's half extent.
constexpr int ClueReach(int numbers, int firstShift, int interval, int farHalfExtent) {
    return firstShift + (numbers > 0 ? numbers - 1 : 0) * interval + farHalfExtent;
}

}  // namespace gameplay
