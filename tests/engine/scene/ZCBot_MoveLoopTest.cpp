/*
 * Runs a bot that moves a target to and fro by means of child bots in its own list. Each leg and
 * each pause takes its turn there, and the completion is called at the end of a leg, not of the
 * loop. The loop does not end by itself in these tests; a finish message empties the list and the
 * next update reports finished.
 */
#include <gtest/gtest.h>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_MoveLoop.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

void Count(void* counter) {
    ++*static_cast<int*>(counter);
}

// Builds a loop with 1 s legs and 1 s pauses between x 0 and 100, so a 0.5 s update moves 50
// units. The caller owns the bot and must keep the target alive while the bot runs.
std::unique_ptr<ZCBot_MoveLoop> MakeLoop(ZS_TRANSFORM3& target, float delay = 0.0f) {
    ZCPropertyMap description;
    description.SetString("type", "move_loop");
    description.SetString("time", "1");
    description.SetString("delay_step", "1");
    description.SetFloat("delay", delay);
    description.SetString("position_begin", "0 0 0");
    description.SetString("position_end", "100 0 0");
    return std::unique_ptr<ZCBot_MoveLoop>(
        ZCBot_MoveLoop::CreateFromProperties(description, &target));
}

TEST(BotMoveLoop, GoesThereWaitsComesBackAndRepeatsWithACompletionPerLeg) {
    FrameDeltaScope delta(0.5f);
    ZS_TRANSFORM3 target;
    auto loop = MakeLoop(target);
    int legs = 0;
    loop->userValue = &legs;
    loop->completion = &Count;
    std::vector<float> xs;
    std::vector<int> legCounts;
    for (int frame = 0; frame < 11; ++frame) {
        EXPECT_EQ(SendUpdate(*loop), 0);
        xs.push_back(target.posX);
        legCounts.push_back(legs);
    }
    // Leg one, a pause of delay_step (its timer already counts the frame in which the leg
    // ended), leg two back, a pause, leg three out again.
    EXPECT_EQ(xs, (std::vector<float>{0, 50, 100, 100, 50, 0, 0, 50, 100, 100, 50}));
    // The count rises in the updates where x lands on 100, 0 and 100 again: indices 2, 5 and 8.
    EXPECT_EQ(legCounts, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

TEST(BotMoveLoop, FinishDeletesTheLegsAndTheNextUpdateReportsFinished) {
    FrameDeltaScope delta(0.5f);
    ZS_TRANSFORM3 target;
    auto loop = MakeLoop(target);
    SendUpdate(*loop);
    SendUpdate(*loop);
    SendFinish(*loop);
    EXPECT_TRUE(loop->bots().IsEmpty());
    EXPECT_EQ(SendUpdate(*loop), kBotFinished);
    // The target stays halfway through the leg; finishing a loop does not jump to an end point.
    EXPECT_FLOAT_EQ(target.posX, 50.0f);
}

TEST(BotMoveLoop, FinishedBeforeItsStartStillReportsFinished) {
    FrameDeltaScope delta(0.5f);
    ZS_TRANSFORM3 target;
    auto loop = MakeLoop(target, 3.0f);
    SendUpdate(*loop);
    // Only 0.5 s of the 3 s delay has passed, yet the next update must report finished instead of
    // waiting to start.
    SendFinish(*loop);
    EXPECT_EQ(SendUpdate(*loop), kBotFinished);
}

}  // namespace
}  // namespace ZAR
