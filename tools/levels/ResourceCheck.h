#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/BoardLayout.h"
#include "tools/levels/GridSolver.h"
#include "tools/levels/PackFolder.h"

namespace levels {

struct CheckReport {
    std::vector<std::string> failures;
    std::vector<PuzzleReport> puzzles;
};

// Names in the order the game lists a folder: upper-case fold, ties by bytes.
void SortAsListed(std::vector<std::string>& names);

// Checks every pack folder ("pack..." and "tutorial...") of the Resources folder: the pack
// settings file and "pages.xml" are readable with one layout item per level file, and every
// level file is well formed, fits the screen with its clue numbers and is uniquely solvable by
// line logic. True when nothing failed.
bool CheckResources(const std::filesystem::path& resources, const LayoutMetrics& metrics,
                    CheckReport& report);

// The checks of one level file; empty when it passes.
std::string CheckLevelFile(const std::filesystem::path& file, const LayoutMetrics& metrics,
                           SolveResult& solved, int& cellSize);

}  // namespace levels
