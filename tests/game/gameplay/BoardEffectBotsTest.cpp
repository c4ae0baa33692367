#include <gtest/gtest.h>

#include "game/gameplay/BoardEffectBots.h"
#include "game/gameplay/ShuffleRandom.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/support/SceneObjects.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace board_testing {
namespace {

// Cells whose effect animation plays, in board order.
std::string Playing(const CellList& cells) {
    CellList playing;
    for (gcElement* cell : cells)
        if (cell->effectAnimation.playing) playing.push_back(cell);
    return Places(playing);
}

class BoardEffectsTest : public BoardTest {
protected:
    void SetUp() override {
        ZAR::G_ANIMATION glow;
        glow.SetFrameCount(8);
        glow.fps = 16.0f;  // one play lasts 0.5 s
        glow.loop = false;
        settings.effectsAnimations["end_level"] = glow;
        ASSERT_TRUE(LoadRows({"#####", "#...#", "#####"}));
        recorder->Take();
    }
    std::string Playing() { return board_testing::Playing(board->Cells(kAllCells)); }
    gcBot_ElementsEffect_Random* OnlyRandomBot() {
        return board->effectBots.Count() == 1
                   ? dynamic_cast<gcBot_ElementsEffect_Random*>(board->effectBots.ObjectAt(0))
                   : nullptr;
    }
};

TEST_F(BoardEffectsTest, CellEffectPlaysOnceOrRepeats) {
    board->ExecuteCommand(
        {"effect_start", "cell", "cell", "0 0|1 0", "1.0", "0", "0", "end_level"});
    Run(1, 0.1f);  // the start delay of 0 passes
    EXPECT_EQ(Playing(), "[0,0 1,0]");
    Run(4, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 1u);
    Run(1, 0.1f);  // 0.5 s: 8 frames at 16 per second
    EXPECT_EQ(board->effectBots.Count(), 0u);
    EXPECT_EQ(Playing(), "[]");

    // A time of 0 repeats after each play and the pause, until effect_end.
    board->ExecuteCommand({"effect_start", "cell", "filled", "0", "0", "0.5", "end_level"});
    Run(7, 0.1f);
    for (gcElement* cell : board->Cells(kAllCells)) cell->StopEffect();
    Run(3, 0.1f);
    EXPECT_EQ(Playing(), "[]");
    Run(2, 0.1f);  // 1.0 s: the play and the pause
    EXPECT_EQ(Playing(), Places(board->Cells(kFilledCells)));
    EXPECT_EQ(board->effectBots.Count(), 1u);
    board->ExecuteCommand({"effect_end"});
    EXPECT_EQ(board->effectBots.Count(), 0u);
    EXPECT_EQ(Playing(), "[]");
}

TEST_F(BoardEffectsTest, LineEffectSweepsDiagonally) {
    board->ExecuteCommand({"effect_start", "line", "all", "1", "0", "end_level"});
    Run(2, 0.1f);
    // The sweep starts at the first cell and reaches the far corner by the end.
    const std::string early = Playing();
    EXPECT_NE(early.find("0,0"), std::string::npos);
    EXPECT_EQ(early.find("4,2"), std::string::npos);
    Run(9, 0.1f);
    EXPECT_NE(Playing().find("4,2"), std::string::npos);
    Run(2, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 0u);

    // Last cell above and left of the first (L < 0): the sweep moves away from the other
    // cells, reaches only the first one, and the bot ends after the time.
    for (gcElement* cell : board->Cells(kAllCells)) cell->StopEffect();
    board->ExecuteCommand({"effect_start", "line", "cell", "4 2|0 0", "0.5", "0", "end_level"});
    Run(4, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 1u);
    Run(4, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 0u);
    EXPECT_EQ(Playing(), "[4,2]");

    // Over no cells it ends at once.
    board->ExecuteCommand({"effect_start", "line", "selected", "1", "0", "end_level"});
    EXPECT_EQ(board->effectBots.Count(), 1u);
    Run(3, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 0u);
}

TEST_F(BoardEffectsTest, RandomEffectStartsOneCellPerIntervalAndReshuffles) {
    board->ExecuteCommand(
        {"effect_start", "random", "cell", "0 0|1 0|2 0", "0", "0", "0.2", "end_level"});
    Run(1, 0.1f);  // the delay
    auto* bot = OnlyRandomBot();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->working.size(), 3u);
    const std::vector<size_t> expected = {3, 2, 2, 1, 1, 3, 3, 2};  // reshuffled after the third
    for (size_t i = 0; i < expected.size(); ++i) {
        Run(1, 0.1f);
        EXPECT_EQ(bot->working.size(), expected[i]) << i;
    }
    board->ExecuteCommand({"effect_end"});

    // With a time it ends once the list is used up past the time.
    board->ExecuteCommand({"effect_start", "wave", "all", "0.3", "0", "0.1", "end_level"});
    bot = OnlyRandomBot();
    ASSERT_NE(bot, nullptr);  // an unknown kind word gives a random effect
    Run(17, 0.1f);
    EXPECT_EQ(board->effectBots.Count(), 0u);
}

TEST_F(BoardEffectsTest, FillWalksAlongTheLineAndCommits) {
    ASSERT_TRUE(LoadRows({"#######", "#######", "#######", "#######", "#######", "#######"}));
    recorder->Take();
    // From (2, 3) toward (6, 5): along row 3 to column 6, four extensions, then the commit.
    board->ExecuteCommand({"fill", "2 3", "6 5", "2", "0", "cross"});
    Run(1, 0.5f);  // the delay; the walk starts
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"12 2,3 101", "13 2,3 101"}));
    Run(4, 0.5f);
    EXPECT_EQ(Places(board->Cells(kSelection)), "[2,3 3,3 4,3 5,3 6,3]");
    EXPECT_EQ(recorder->Take().size(), 8u);
    EXPECT_TRUE(board->selecting);
    Run(1, 0.5f);
    EXPECT_FALSE(board->selecting);
    EXPECT_EQ(board->CommandQueue().Count(), 1u);
    EXPECT_EQ(board->effectBots.Count(), 0u);

    // A selection walk leaves the selection; a walk to its own cell ends after the time.
    board->ExecuteCommand({"selection", "1 1", "1 1", "1", "0"});
    Run(1, 0.5f);
    Run(1, 0.5f);
    EXPECT_EQ(board->effectBots.Count(), 1u);
    Run(1, 0.5f);
    EXPECT_EQ(board->effectBots.Count(), 0u);
    EXPECT_EQ(Places(board->Cells(kSelection)), "[1,1]");
    EXPECT_TRUE(board->selecting);
    EXPECT_EQ(board->CommandQueue().Count(), 1u);
}

TEST_F(BoardEffectsTest, MessageBotSendsItsCommandOnce) {
    std::vector<std::string> routed;
    SetGameCommandRouter([&routed](const std::string& command) { routed.push_back(command); });
    board->AddEffectBot(new gcBot_Message(0.3f, "gameplay::process::undo"));
    Run(2, 0.1f);
    EXPECT_TRUE(routed.empty());
    Run(3, 0.1f);
    EXPECT_EQ(routed, std::vector<std::string>{"gameplay::process::undo"});
    EXPECT_EQ(board->effectBots.Count(), 0u);

    // Finished early it sends at once, and never again.
    auto* early = new gcBot_Message(5.0f, "windows::open::GP_Menu");
    int completions = 0;
    early->userValue = &completions;
    early->completion = [](void* count) { ++*static_cast<int*>(count); };
    board->AddEffectBot(early);
    board->ExecuteCommand({"effect_end"});
    EXPECT_EQ(routed.back(), "windows::open::GP_Menu");
    EXPECT_EQ(routed.size(), 2u);
    EXPECT_EQ(completions, 1);
    SetGameCommandRouter(nullptr);
}

TEST_F(BoardEffectsTest, SegmentsCrossOnlyStrictly) {
    using gameplay::SegmentsCross;
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 10}, {5, 5}, {10, 0}));     // touching at an end
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 10}, {20, 0}, {30, -10}));  // apart
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {0, 1}, {10, 1}));      // parallel
}

}  // namespace
}  // namespace board_testing
