/*
 * Finds which unknown cells of one line are forced by its runs. LinePlacer works on states (i, j),
 * meaning the first i cells are decided and j runs placed: the forward table marks states
 * reachable from the start, the backward table those that can still be completed. A step belongs
 * to a full arrangement when it starts in a forward state and leads to a backward one. SolveLine
 * must call Build before Solvable and Possibilities, which only read the tables.
 */
#include "tools/levels/LineSolver.h"

#include <cstddef>

namespace levels {
namespace {

// The line is read with one extra empty cell at its end, so that every run can be placed
// together with the empty cell that follows it.
class LinePlacer {
public:
    LinePlacer(const Runs& runs, const Line& line)
        : runs_(runs), line_(line), n_(line.size()), k_(runs.size()) {
        // Counts the known empty cells before each position, so RunFits checks a whole stretch
        // with one subtraction.
        emptyBefore_.assign(n_ + 1, 0);
        for (size_t i = 0; i < n_; ++i)
            emptyBefore_[i + 1] = emptyBefore_[i] + (line_[i] == CellState::kEmpty ? 1 : 0);
    }

    // Position n_ is the extra cell, which is always free to be empty.
    bool CanBeEmpty(size_t i) const { return i >= n_ || line_[i] != CellState::kFilled; }

    // Run j may start at s: all its cells may be filled and the cell after it may be empty.
    bool RunFits(size_t s, size_t j) const {
        size_t end = s + static_cast<size_t>(runs_[j]);
        if (end > n_) return false;
        if (emptyBefore_[end] - emptyBefore_[s] != 0) return false;
        return CanBeEmpty(end);
    }

    // Includes the empty cell after the run: a run of 3 at 0 leads to position 4, which keeps runs
    // apart.
    size_t RunEnd(size_t s, size_t j) const { return s + static_cast<size_t>(runs_[j]) + 1; }

    void Build() {
        // Positions go from 0 to n_ + 1, the last one lying past the extra cell.
        forward_.assign((n_ + 2) * (k_ + 1), 0);
        backward_.assign((n_ + 2) * (k_ + 1), 0);
        Forward(0, 0) = 1;
        // Steps only lead to higher positions, so each state is final when the loop reaches it.
        for (size_t i = 0; i <= n_; ++i) {
            for (size_t j = 0; j <= k_; ++j) {
                if (!Forward(i, j)) continue;
                if (CanBeEmpty(i)) Forward(i + 1, j) = 1;
                if (j < k_ && RunFits(i, j)) Forward(RunEnd(i, j), j + 1) = 1;
            }
        }
        Backward(n_ + 1, k_) = 1;
        // Goes downwards because a state depends on higher positions; the first i is n_, as the
        // end state is already set.
        for (size_t i = n_ + 1; i-- > 0;) {
            for (size_t j = 0; j <= k_; ++j) {
                bool ok = CanBeEmpty(i) && Backward(i + 1, j);
                if (!ok && j < k_ && RunFits(i, j)) ok = Backward(RunEnd(i, j), j + 1);
                Backward(i, j) = ok ? 1 : 0;
            }
        }
    }

    bool Solvable() const { return Forward(n_ + 1, k_) != 0; }

    // For every cell whether some arrangement fills it and whether some leaves it empty.
    void Possibilities(std::vector<bool>& canFill, std::vector<bool>& canEmpty) const {
        canFill.assign(n_, false);
        // One entry longer than the line, since a run ending at the last cell marks the extra cell
        // as empty.
        canEmpty.assign(n_ + 1, false);
        // Holds +1 where a placement starts and -1 where it ends; the running sum tells how many
        // cover a cell. A run of 3 in 5 unknown cells can start at 0, 1 or 2, giving sums 1, 2, 3,
        // 2, 1. Only cell 2 can never be empty, so SolveLine fills it.
        std::vector<int> fillCover(n_ + 1, 0);
        for (size_t i = 0; i <= n_; ++i) {
            for (size_t j = 0; j <= k_; ++j) {
                if (!Forward(i, j)) continue;
                if (CanBeEmpty(i) && Backward(i + 1, j)) canEmpty[i] = true;
                if (j < k_ && RunFits(i, j) && Backward(RunEnd(i, j), j + 1)) {
                    size_t end = i + static_cast<size_t>(runs_[j]);
                    fillCover[i] += 1;
                    fillCover[end] -= 1;
                    canEmpty[end] = true;
                }
            }
        }
        int cover = 0;
        for (size_t i = 0; i < n_; ++i) {
            cover += fillCover[i];
            canFill[i] = cover > 0;
        }
    }

private:
    uint8_t& Forward(size_t i, size_t j) { return forward_[i * (k_ + 1) + j]; }
    uint8_t Forward(size_t i, size_t j) const { return forward_[i * (k_ + 1) + j]; }
    uint8_t& Backward(size_t i, size_t j) { return backward_[i * (k_ + 1) + j]; }
    uint8_t Backward(size_t i, size_t j) const { return backward_[i * (k_ + 1) + j]; }

    const Runs& runs_;
    const Line& line_;
    size_t n_;
    size_t k_;
    std::vector<int> emptyBefore_;
    std::vector<uint8_t> forward_;
    std::vector<uint8_t> backward_;
};

// A line without filled cells has an empty list, not a 0; a negative run would become a huge
// size_t in RunFits.
bool RunsAreValid(const Runs& runs) {
    for (int run : runs)
        if (run <= 0) return false;
    return true;
}

}  // namespace

// On a contradiction the line is left as it came.
LineResult SolveLine(const Runs& runs, Line& line) {
    if (!RunsAreValid(runs)) return LineResult::kContradiction;
    LinePlacer placer(runs, line);
    placer.Build();
    if (!placer.Solvable()) return LineResult::kContradiction;
    std::vector<bool> canFill;
    std::vector<bool> canEmpty;
    placer.Possibilities(canFill, canEmpty);
    bool changed = false;
    // The placer refers to this same line, but both possibility lists are complete by now, so
    // writing to it here does not affect them.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != CellState::kUnknown) continue;
        if (canFill[i] && !canEmpty[i]) {
            line[i] = CellState::kFilled;
            changed = true;
        } else if (!canFill[i] && canEmpty[i]) {
            line[i] = CellState::kEmpty;
            changed = true;
        }
    }
    return changed ? LineResult::kChanged : LineResult::kUnchanged;
}

}  // namespace levels
