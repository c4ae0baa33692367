/*
 * Checks SolveLine, which takes the run lengths of one line and settles in place the cells that
 * every possible arrangement agrees on. ParseLine and Text convert between lines and strings, so
 * that cases and failures can be read as pictures. A table covers chosen cases, and a second test
 * compares SolveLine with BruteForce, a slow but simple reference, on all short lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/levels/LineSolver.h"

namespace levels {
namespace {

// Any character other than # and . becomes unknown; Text writes unknown cells as a question mark.
Line ParseLine(const std::string& text) {
    Line line;
    for (char c : text)
        line.push_back(c == '#'   ? CellState::kFilled
                       : c == '.' ? CellState::kEmpty
                                  : CellState::kUnknown);
    return line;
}

std::string Text(const Line& line) {
    std::string text;
    for (CellState c : line)
        text += c == CellState::kFilled ? '#' : c == CellState::kEmpty ? '.' : '?';
    return text;
}

// What every filling of the line that matches the runs and the known cells agrees on.
LineResult BruteForce(const Runs& runs, Line& line) {
    size_t n = line.size();
    // Counts, for each cell, the fitting arrangements in which it is filled. Runs {2} in three
    // open cells fit as ##. and .##, giving 1, 2, 1 with fits at 2: the middle cell is filled and
    // the outer two stay open.
    std::vector<int> filledIn(n, 0);
    int fits = 0;
    // Bit i of the mask is cell i. The work doubles with each cell, and n must stay below the
    // number of bits in unsigned.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        std::vector<bool> cells(n);
        bool agrees = true;
        for (size_t i = 0; i < n; ++i) {
            cells[i] = (mask >> i) & 1u;
            if ((line[i] == CellState::kFilled && !cells[i]) ||
                (line[i] == CellState::kEmpty && cells[i]))
                agrees = false;
        }
        if (!agrees || LineRuns(cells) != runs) continue;
        ++fits;
        for (size_t i = 0; i < n; ++i) filledIn[i] += cells[i] ? 1 : 0;
    }
    // Has to come before the loop below: with no fit, every count equals fits and is also zero.
    // The line is left as it was, which the table expects of SolveLine too.
    if (fits == 0) return LineResult::kContradiction;
    bool changed = false;
    for (size_t i = 0; i < n; ++i) {
        // Known cells are skipped, so the result is kChanged only when an open cell gets settled.
        if (line[i] != CellState::kUnknown) continue;
        if (filledIn[i] == fits) line[i] = CellState::kFilled, changed = true;
        if (filledIn[i] == 0) line[i] = CellState::kEmpty, changed = true;
    }
    return changed ? LineResult::kChanged : LineResult::kUnchanged;
}

TEST(LineSolverTest, SettlesWhatEveryArrangementShares) {
    // A run settles cells where all its positions overlap: {3} in five cells can start at 0, 1 or
    // 2, and each covers cell 2. {2, 1} in six cells has two cells of slack, as much as its
    // longest run, so nothing overlaps. A line without filled cells has the runs {}; {0} is a
    // contradiction.
    struct Case {
        Runs runs;
        const char* before;
        const char* after;
        LineResult result;
    } cases[] = {
        {{3}, "?????", "??#??", LineResult::kChanged},
        {{5}, "?????", "#####", LineResult::kChanged},
        {{}, "????", "....", LineResult::kChanged},
        {{1, 1}, "???", "#.#", LineResult::kChanged},
        {{2, 1}, "??????", "??????", LineResult::kUnchanged},
        {{2}, "?#???", "?#?..", LineResult::kChanged},
        {{1, 3}, "?????#", "??.###", LineResult::kChanged},
        {{3}, "?.???", "..###", LineResult::kChanged},
        {{1}, "#????", "#....", LineResult::kChanged},
        {{6}, "?????", "?????", LineResult::kContradiction},
        {{2}, "#.#??", "#.#??", LineResult::kContradiction},
        {{1}, "##???", "##???", LineResult::kContradiction},
        {{0}, "???", "???", LineResult::kContradiction},
    };
    for (const Case& c : cases) {
        Line line = ParseLine(c.before);
        EXPECT_EQ(SolveLine(c.runs, line), c.result) << c.before;
        EXPECT_EQ(Text(line), c.after) << c.before;
    }
}

// Every line of up to 9 cells, with known cells taken from it (and sometimes one wrong known
// cell), against the intersection of all matching fillings.
TEST(LineSolverTest, AgreesWithEnumerationOnAllShortLines) {
    // A fixed start value repeats the same choices in each run; uint32_t arithmetic wraps by
    // definition.
    uint32_t random = 12345;
    auto next = [&random] { return random = random * 1664525u + 1013904223u; };
    for (size_t n = 1; n <= 9; ++n) {
        for (unsigned mask = 0; mask < (1u << n); ++mask) {
            std::vector<bool> cells(n);
            for (size_t i = 0; i < n; ++i) cells[i] = (mask >> i) & 1u;
            Runs runs = LineRuns(cells);
            for (int trial = 0; trial < 4; ++trial) {
                // About a third of the cells become known, copied from a real filling, so the
                // first three trials have at least one solution.
                Line line(n, CellState::kUnknown);
                for (size_t i = 0; i < n; ++i)
                    if (next() % 3 == 0)
                        line[i] = cells[i] ? CellState::kFilled : CellState::kEmpty;
                // The last trial sets one cell against the source filling. Another arrangement may
                // still fit, so the outcome is taken from BruteForce and not assumed to be a
                // contradiction.
                if (trial == 3) {
                    size_t i = next() % n;
                    line[i] = cells[i] ? CellState::kEmpty : CellState::kFilled;
                }
                // Both solvers write into their line, so each gets a copy and the original stays
                // for the failure message.
                Line expected = line;
                LineResult expectedResult = BruteForce(runs, expected);
                Line actual = line;
                // Stops at the first mismatch; there are 1022 lines with four trials each.
                ASSERT_EQ(SolveLine(runs, actual), expectedResult) << Text(line);
                ASSERT_EQ(Text(actual), Text(expected)) << Text(line);
            }
        }
    }
}

}  // namespace
}  // namespace levels
