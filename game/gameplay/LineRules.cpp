/*
 * Decides which clue numbers of a row or column can be crossed out, from the solution and the
 * cells opened so far. LineRuns turns the solution into runs, one for each number. CrossLine then
 * tests each run's own cells with IsSolvedStretch and weighs its place through UniqueLongestRun
 * and IsConfined, which measures the free space with StretchRoom. The functions keep no state; the
 * crossed flags belong to the caller and carry over from one pass to the next.
 */
#include "game/gameplay/LineRules.h"

#include <algorithm>

namespace gameplay {

std::vector<LineRun> LineRuns(std::span<const LineCell> line) {
    std::vector<LineRun> runs;
    const int count = static_cast<int>(line.size());
    bool inRun = false;
    for (int i = 0; i < count; ++i) {
        if (!line[i].filled) {
            inRun = false;
            continue;
        }
        if (inRun) {
            runs.back().last = i;
            ++runs.back().length;
        } else {
            runs.push_back({i, i, 1});
            inRun = true;
        }
    }
    if (runs.empty()) runs.push_back({0, count > 0 ? count - 1 : 0, 0});
    return runs;
}

bool IsSolvedStretch(std::span<const LineCell> line, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(line.size()) - 1);
    bool anyFilled = false;
    bool allOpened = true;
    for (int i = first; i <= last; ++i) {
        if (line[i].filled) {
            anyFilled = true;
            if (!line[i].opened) return false;
        }
        allOpened = allOpened && line[i].opened;
    }
    // With a filled cell present, reaching this point means all of them are opened. An empty
    // stretch counts as solved, since allOpened starts true.
    return anyFilled || allOpened;
}

int StretchRoom(std::span<const LineCell> line, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(line.size()) - 1);
    int k = 0;
    int best = 0;
    for (int i = first; i <= last; ++i) {
        if (!line[i].opened) {
            ++k;
        } else if (line[i].filled) {
            // An opened filled cell takes one cell from the gap on each side: k - 1 here for the
            // gap before it, and a start at -1 for the gap after it. Five unopened cells between
            // two such cells count from -1 up to 4 and give a room of 3.
            best = std::max(best, k - 1);
            k = -1;
        } else {
            best = std::max(best, k);
            k = 0;
        }
    }
    return std::max(best, k);
}

bool IsConfined(std::span<const LineCell> line, const LineRun& run) {
    const int n = static_cast<int>(line.size());
    // In a line of 10, a run of 3 at positions 2 to 4 could lie again from 6 rightwards or up to 0
    // leftwards. The left part has at most one cell, so the run is confined.
    const int rightFirst = run.first + run.length + 1;
    const int leftLast = run.last - run.length - 1;
    const bool rightEmpty = rightFirst > n - 1;
    const bool leftEmpty = leftLast < 0;
    return rightEmpty || StretchRoom(line, rightFirst, n - 1) < run.length || leftEmpty ||
           StretchRoom(line, 0, leftLast) < run.length;
}

int UniqueLongestRun(const std::vector<LineRun>& runs) {
    int best = -1;
    bool shared = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (best < 0 || runs[i].length > runs[best].length) {
            best = static_cast<int>(i);
            // A longer run ends an earlier tie: lengths 2, 2, 4 give index 2, while 3, 5, 5 give
            // -1.
            shared = false;
        } else if (runs[i].length == runs[best].length) {
            shared = true;
        }
    }
    return shared ? -1 : best;
}

bool CrossLine(std::span<const LineCell> line, const std::vector<LineRun>& runs,
               std::vector<bool>& crossed) {
    crossed.resize(runs.size(), false);
    if (runs.empty()) return false;
    if (IsSolvedStretch(line, 0, static_cast<int>(line.size()) - 1)) {
        std::fill(crossed.begin(), crossed.end(), true);
        return false;
    }
    const int longest = UniqueLongestRun(runs);
    const int lastIndex = static_cast<int>(runs.size()) - 1;
    bool changed = false;
    for (int i = 0; i <= lastIndex; ++i) {
        const LineRun& run = runs[i];
        if (crossed[i] || !IsSolvedStretch(line, run.first, run.last)) continue;
        const bool confined = IsConfined(line, run);
        const bool before = i > 0;
        const bool after = i < lastIndex;
        // Runs to the left may have been crossed in this same pass, but those to the right still
        // hold their earlier flags. The neighbour rule can thus spread a crossing rightwards over
        // many runs at once, but leftwards by only one run per call.
        const bool cross = i == longest || (i == 0 && confined) || (i == lastIndex && confined) ||
                           (before && crossed[i - 1]) || (after && crossed[i + 1]) ||
                           (before && runs[i - 1].length < run.length && confined) ||
                           (after && runs[i + 1].length < run.length && confined);
        if (cross) {
            crossed[i] = true;
            changed = true;
        }
    }
    return changed;
}

}  // namespace gameplay
