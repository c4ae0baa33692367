#pragma once

#include <vector>

#include "tools/levels/LineSolver.h"
#include "tools/levels/Picture.h"

namespace levels {

struct SolveResult {
    bool solved = false;         // every cell settled by line logic alone
    bool contradiction = false;  // some line has no arrangement: the clues have no solution
    int passes = 0;              // sweeps over all rows and columns that settled a cell
    int steps = 0;               // line deductions that settled a cell
    int columns = 0;
    int rows = 0;
    std::vector<CellState> cells;  // row-major

    CellState At(int column, int row) const { return cells[column + columns * row]; }
    int UnknownCount() const;
};

// Line-by-line deduction over every row and column until nothing changes. A puzzle that ends
// solved has exactly one solution.
SolveResult SolveGrid(const std::vector<Runs>& rowRuns, const std::vector<Runs>& columnRuns);
SolveResult SolvePicture(const Picture& picture);

// True when the solved grid is the picture cell for cell.
bool MatchesPicture(const SolveResult& result, const Picture& picture);

}  // namespace levels
