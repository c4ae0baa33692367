#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/LineRules.h"

namespace gameplay {
namespace {

// A line written as text: '#' filled and closed, 'F' filled and opened, '.' empty and closed,
// 'x' empty and opened.
std::vector<LineCell> Line(const std::string& text) {
    std::vector<LineCell> line;
    for (char c : text) line.push_back({c == '#' || c == 'F', c == 'F' || c == 'x'});
    return line;
}

std::string RunsText(const std::vector<LineRun>& runs) {
    std::string text;
    for (const LineRun& run : runs)
        text += std::to_string(run.length) + "@" + std::to_string(run.first) + "-" +
                std::to_string(run.last) + " ";
    return text;
}

TEST(LineRulesTest, RunsOfALine) {
    const struct {
        const char* line;
        const char* runs;
    } cases[] = {
        {"##.###.", "2@0-1 3@3-5 "}, {".......", "0@0-6 "},  // an empty line shows one 0 over the
                                                             // whole line
        {"#.#", "1@0-0 1@2-2 "},     {"#####", "5@0-4 "},   {".#", "1@1-1 "},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsText(LineRuns(Line(c.line))), c.runs) << c.line;
}

TEST(LineRulesTest, StretchTerms) {
    // Room: unopened cells, a cell beside an opened filled cell not counting.
    const struct {
        const char* line;
        int room;
    } rooms[] = {
        {".....", 5}, {"..x..", 2}, {"..F..", 1}, {"F....", 3}, {"xxxxx", 0}, {"...xF", 3},
    };
    for (const auto& c : rooms) EXPECT_EQ(StretchRoom(Line(c.line), 0, 4), c.room) << c.line;
    EXPECT_EQ(StretchRoom(Line("....."), 3, 2), 0);  // an empty stretch

    EXPECT_TRUE(IsSolvedStretch(Line("FF.F"), 0, 3));  // filled cells opened, empties need not
    EXPECT_FALSE(IsSolvedStretch(Line("F#"), 0, 1));
    EXPECT_FALSE(IsSolvedStretch(Line("x."), 0, 1));  // no filled cell: every cell opened
    EXPECT_TRUE(IsSolvedStretch(Line("xx"), 0, 1));

    EXPECT_EQ(UniqueLongestRun(LineRuns(Line("##.###."))), 1);
    EXPECT_EQ(UniqueLongestRun(LineRuns(Line("#.#"))), -1);  // shared
    EXPECT_EQ(UniqueLongestRun({}), -1);
}

TEST(LineRulesTest, ConfinedRuns) {
    const struct {
        const char* line;
        int run;
        bool confined;
    } cases[] = {
        {"FF.###.", 0, true},   // nothing left of it
        {"..F....", 0, false},  // room on both sides for a 1
        {".F.x.x.", 0, true},   // right of it every gap is opened or too near
        {"....FF....", 0, false}, {"...FF.x.x.", 0, true},  // the right part has room 1 < 2
    };
    for (const auto& c : cases) {
        const auto line = Line(c.line);
        EXPECT_EQ(IsConfined(line, LineRuns(line)[c.run]), c.confined) << c.line;
    }
}

// A scenario: the line, the crosses before the pass, the crosses after it and the result.
TEST(LineRulesTest, CrossingRules) {
    const struct {
        const char* line;
        std::vector<bool> before;
        std::vector<bool> after;
        bool changed;
        const char* why;
    } cases[] = {
        {"##.FFF.", {false, false}, {false, true}, true, "the unique longest run"},
        {"FF.FFF.", {false, true}, {true, true}, false, "the whole line is solved"},
        {"FF.###.", {false, false}, {true, false}, true, "the first run, confined"},
        {"F.#..", {false, false}, {true, false}, true, "1 1: the first run at column 0"},
        {"#.#.F", {false, false, false}, {false, false, true}, true, "the last run, confined"},
        {"..#...F..", {false, false}, {false, false}, false, "1 1 with room on every side"},
        {"..F..#...", {false, true}, {true, true}, true, "rule e: the run after is crossed"},
        {"..#..F...", {true, false}, {true, true}, true, "rule d: the run before is crossed"},
        {".........", {false}, {false}, false, "an empty line, unopened"},
        {"xxxxxxxxx", {false}, {true}, false, "an empty line, all opened"},
        {"F.FF.##..",
         {false, false, false},
         {true, true, false},
         true,
         "1 crossed, then the 2 after it by rule d in the same pass"},
        {"..#.FF.......", {false, false}, {false, true}, true, "a unique longest run"},
    };
    for (const auto& c : cases) {
        const auto line = Line(c.line);
        std::vector<bool> crossed = c.before;
        EXPECT_EQ(CrossLine(line, LineRuns(line), crossed), c.changed) << c.why;
        EXPECT_EQ(crossed, c.after) << c.why;
    }
}

}  // namespace
}  // namespace gameplay
