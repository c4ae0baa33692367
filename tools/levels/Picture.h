#pragma once

#include <string>
#include <vector>

namespace levels {

// One puzzle: a named picture of filled and empty cells, row-major.
struct Picture {
    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<bool> cells;

    bool At(int column, int row) const { return cells[column + columns * row]; }
    int FilledCount() const;
};

using Runs = std::vector<int>;

// The lengths of the runs of filled cells in each row and each column.
std::vector<Runs> RowRuns(const Picture& picture);
std::vector<Runs> ColumnRuns(const Picture& picture);
Runs LineRuns(const std::vector<bool>& line);

}  // namespace levels
