#pragma once

#include <span>
#include <vector>

// The clue logic of one line (a row or a column): its runs, and the rules that tell which of
// its numbers the opened cells have settled. Positions count along the line from 0.
namespace gameplay {

struct LineCell {
    bool filled = false;  // the solution holds a filled cell here
    bool opened = false;
};

struct LineRun {
    int first = 0;
    int last = 0;
    int length = 0;  // 0 for the one number of a line without filled cells
};

// The runs of filled cells in order; a line without any gives one run of length 0 over the
// whole line.
std::vector<LineRun> LineRuns(std::span<const LineCell> line);

// Every filled cell of positions first..last is opened; without a filled cell, every cell.
bool IsSolvedStretch(std::span<const LineCell> line, int first, int last);

// The longest sequence of unopened cells of positions first..last in which a run could still
// lie; a cell next to an opened filled cell does not count. 0 for an empty stretch.
int StretchRoom(std::span<const LineCell> line, int first, int last);

// Whether the run cannot lie on either side of where it is: one of the parts of the line
// beyond it (past a one-cell gap) is empty or too short in room to hold it.
bool IsConfined(std::span<const LineCell> line, const LineRun& run);

// The index of the first run of the greatest length when no other run has that length; -1
// when there are no runs or the greatest length is shared.
int UniqueLongestRun(const std::vector<LineRun>& runs);

// One pass of the crossing rules over a line. When the whole line is solved every run is
// crossed and the result is false; otherwise each uncrossed run whose own cells are solved is
// crossed when a rule allows it (a run crossed earlier in the pass counts for the later ones)
// and the result tells whether any was.
bool CrossLine(std::span<const LineCell> line, const std::vector<LineRun>& runs,
               std::vector<bool>& crossed);

}  // namespace gameplay
