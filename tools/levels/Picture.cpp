/*
 * Counts filled cells and derives the clue numbers of a picture: RowRuns and ColumnRuns copy out
 * one line at a time and LineRuns measures it.
 */
#include "tools/levels/Picture.h"

#include <algorithm>

namespace levels {

int Picture::FilledCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

// A run is recorded when an empty cell follows it, so "##.#" gives 2 in the loop and 1 from the
// check after it, which catches a run touching the end. A line without filled cells gives an empty
// list, not a 0.
Runs LineRuns(const std::vector<bool>& line) {
    Runs runs;
    int length = 0;
    for (bool filled : line) {
        if (filled) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    if (length > 0) runs.push_back(length);
    return runs;
}

std::vector<Runs> RowRuns(const Picture& picture) {
    std::vector<Runs> result;
    for (int row = 0; row < picture.rows; ++row) {
        std::vector<bool> line;
        for (int column = 0; column < picture.columns; ++column)
            line.push_back(picture.At(column, row));
        result.push_back(LineRuns(line));
    }
    return result;
}

std::vector<Runs> ColumnRuns(const Picture& picture) {
    std::vector<Runs> result;
    for (int column = 0; column < picture.columns; ++column) {
        std::vector<bool> line;
        for (int row = 0; row < picture.rows; ++row) line.push_back(picture.At(column, row));
        result.push_back(LineRuns(line));
    }
    return result;
}

}  // namespace levels
