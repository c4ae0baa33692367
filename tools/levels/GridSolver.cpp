/*
 * Solves a grid by running SolveLine over rows and columns in turn until a full sweep changes
 * nothing. The cells live in the SolveResult; Grid copies lines out of it and writes them back,
 * and dirty flags carry each change to the crossing lines. Nothing is guessed, so a puzzle that
 * line logic cannot finish ends with unknown cells and no contradiction.
 */
#include "tools/levels/GridSolver.h"

#include <algorithm>

namespace levels {
namespace {

// Works on the caller's result through a reference, so the result must outlive it. Row and Column
// return copies: what SolveLine deduces reaches the grid only through StoreRow or StoreColumn.
class Grid {
public:
    Grid(SolveResult& result) : r_(result) {}

    Line Row(int row) const {
        return Line(r_.cells.begin() + row * r_.columns, r_.cells.begin() + (row + 1) * r_.columns);
    }
    Line Column(int column) const {
        Line line;
        for (int row = 0; row < r_.rows; ++row) line.push_back(r_.At(column, row));
        return line;
    }
    // Writes back the line and marks the crossing lines of every changed cell.
    void StoreRow(int row, const Line& line, std::vector<bool>& dirtyColumns) {
        for (int column = 0; column < r_.columns; ++column) {
            CellState& cell = r_.cells[column + r_.columns * row];
            if (cell != line[column]) {
                cell = line[column];
                dirtyColumns[column] = true;
            }
        }
    }
    void StoreColumn(int column, const Line& line, std::vector<bool>& dirtyRows) {
        for (int row = 0; row < r_.rows; ++row) {
            CellState& cell = r_.cells[column + r_.columns * row];
            if (cell != line[row]) {
                cell = line[row];
                dirtyRows[row] = true;
            }
        }
    }

private:
    SolveResult& r_;
};

}  // namespace

int SolveResult::UnknownCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), CellState::kUnknown));
}

SolveResult SolveGrid(const std::vector<Runs>& rowRuns, const std::vector<Runs>& columnRuns) {
    SolveResult result;
    result.rows = static_cast<int>(rowRuns.size());
    result.columns = static_cast<int>(columnRuns.size());
    result.cells.assign(static_cast<size_t>(result.rows) * result.columns, CellState::kUnknown);
    Grid grid(result);
    // Every line starts dirty because its clues alone may settle cells.
    std::vector<bool> dirtyRows(result.rows, true);
    std::vector<bool> dirtyColumns(result.columns, true);
    for (;;) {
        bool changed = false;
        for (int row = 0; row < result.rows; ++row) {
            if (!dirtyRows[row]) continue;
            // Cleared before solving and set again only when a column changes a cell of this row.
            // Solving the row twice in a row would gain nothing: the cells just settled hold in
            // every arrangement that was possible.
            dirtyRows[row] = false;
            Line line = grid.Row(row);
            LineResult r = SolveLine(rowRuns[row], line);
            // Stops at once; solved stays false and the cells settled so far are kept.
            if (r == LineResult::kContradiction) {
                result.contradiction = true;
                return result;
            }
            if (r == LineResult::kChanged) {
                grid.StoreRow(row, line, dirtyColumns);
                changed = true;
                ++result.steps;
            }
        }
        for (int column = 0; column < result.columns; ++column) {
            if (!dirtyColumns[column]) continue;
            dirtyColumns[column] = false;
            Line line = grid.Column(column);
            LineResult r = SolveLine(columnRuns[column], line);
            if (r == LineResult::kContradiction) {
                result.contradiction = true;
                return result;
            }
            if (r == LineResult::kChanged) {
                grid.StoreColumn(column, line, dirtyRows);
                changed = true;
                ++result.steps;
            }
        }
        // The loop ends because each change settles an unknown cell and settled cells never go
        // back. The last sweep, which finds nothing, is not counted in passes.
        if (!changed) break;
        ++result.passes;
    }
    result.solved = result.UnknownCount() == 0;
    return result;
}

SolveResult SolvePicture(const Picture& picture) {
    return SolveGrid(RowRuns(picture), ColumnRuns(picture));
}

bool MatchesPicture(const SolveResult& result, const Picture& picture) {
    // Both sizes are compared because a 10x5 and a 5x10 grid have the same number of cells.
    if (!result.solved || result.columns != picture.columns || result.rows != picture.rows)
        return false;
    for (size_t i = 0; i < picture.cells.size(); ++i) {
        CellState expected = picture.cells[i] ? CellState::kFilled : CellState::kEmpty;
        if (result.cells[i] != expected) return false;
    }
    return true;
}

}  // namespace levels
