#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tools/levels/GridSolver.h"

namespace levels {
namespace {

Picture Make(std::initializer_list<const char*> rows) {
    Picture picture;
    picture.name = "test";
    for (const char* row : rows) {
        std::string text = row;
        picture.columns = static_cast<int>(text.size());
        picture.rows += 1;
        for (char c : text) picture.cells.push_back(c == '#');
    }
    return picture;
}

TEST(GridSolverTest, SolvesAUniquePictureAndCountsPasses) {
    Picture plus = Make({"..#..", "..#..", "#####", "..#..", "..#.."});
    SolveResult result = SolvePicture(plus);
    EXPECT_TRUE(result.solved);
    EXPECT_FALSE(result.contradiction);
    EXPECT_TRUE(MatchesPicture(result, plus));
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.steps, 6);  // the middle row, then every column

    // The rows settle only the middle cells; the columns then settle the rest, and a second
    // sweep of the rows finishes it.
    Picture ring = Make({"..#..", ".###.", "##.##", ".###.", "..#.."});
    result = SolvePicture(ring);
    EXPECT_TRUE(MatchesPicture(result, ring));
    EXPECT_EQ(result.passes, 2);
}

TEST(GridSolverTest, LeavesAnAmbiguousPictureOpen) {
    // Both diagonals of a 2x2 grid give the clues 1 1 / 1 1.
    Picture diagonal = Make({"#.", ".#"});
    SolveResult result = SolvePicture(diagonal);
    EXPECT_FALSE(result.solved);
    EXPECT_FALSE(result.contradiction);
    EXPECT_EQ(result.UnknownCount(), 4);
    EXPECT_FALSE(MatchesPicture(result, diagonal));
}

TEST(GridSolverTest, ReportsCluesWithoutSolution) {
    // Rows want three filled cells, columns only two.
    SolveResult result = SolveGrid({{2}, {1}}, {{1}, {1}});
    EXPECT_TRUE(result.contradiction);
    EXPECT_FALSE(result.solved);
}

}  // namespace
}  // namespace levels
