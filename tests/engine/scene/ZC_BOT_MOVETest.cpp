/*
 * Follows a move from the target's current position to a given end, with rows that give the
 * message sent, its result, the x position and the completions so far. The start position is taken
 * when the delay ends, not on construction. Reaching the end by time and finishing are two
 * separate updates, whereas a finish message writes the end and completes at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_MOVE.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;
using Row = TimelineRow<float>;

TEST(BotMove, TimelineFromStartToEnd) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE move(&target, {100.0f, 200.0f, 4.0f}, 1.0f);
    CompletionCounter counter;
    counter.AttachTo(move);
    // The first step shows the start; the end is written exactly; then it finishes.
    ExpectTimeline<float>(
        move,
        {{'u', 0, 0.0f, 0},
         {'u', 0, 25.0f, 0},
         {'u', 0, 50.0f, 0},
         {'u', 0, 75.0f, 0},
         {'u', 0, 100.0f, 0},
         {'u', kBotFinished, 100.0f, 1}},
        [&] { return target.posX; }, counter);
    // The other axes share the same timing and must land exactly as well.
    EXPECT_FLOAT_EQ(target.posY, 200.0f);
    EXPECT_FLOAT_EQ(target.posZ, 4.0f);
    // After finishing, the bot no longer holds its target.
    EXPECT_EQ(move.target(), nullptr);
}

TEST(BotMove, StartDelayHoldsTheTargetAndCapturesTheStartWhenItEnds) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    target.posX = 10.0f;
    ZC_BOT_MOVE move(&target, {100.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.5f);
    target.posX = 20.0f;  // moved by someone else during the delay
    CompletionCounter counter;
    counter.AttachTo(move);
    // Two updates use up the 0.5 s delay and the third shows the captured start of 20. The
    // remaining 80 units take four steps of 20, where a start taken on construction would have
    // given steps of 22.5 from 10.
    ExpectTimeline<float>(
        move,
        {{'u', 0, 20.0f, 0},
         {'u', 0, 20.0f, 0},
         {'u', 0, 20.0f, 0},
         {'u', 0, 40.0f, 0},
         {'u', 0, 60.0f, 0},
         {'u', 0, 80.0f, 0},
         {'u', 0, 100.0f, 0},
         {'u', kBotFinished, 100.0f, 1}},
        [&] { return target.posX; }, counter);
}

TEST(BotMove, FinishNowWritesTheEndAndCompletesOnce) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE move(&target, {100.0f, 0.0f, 0.0f}, 1.0f);
    CompletionCounter counter;
    counter.AttachTo(move);
    // The second finish message changes nothing, and the completion count stays at 1 through the
    // updates that follow.
    ExpectTimeline<float>(
        move,
        {{'u', 0, 0.0f, 0},
         {'u', 0, 25.0f, 0},
         {'f', 0, 100.0f, 1},
         {'f', 0, 100.0f, 1},
         {'u', kBotFinished, 100.0f, 1},
         {'u', kBotFinished, 100.0f, 1}},
        [&] { return target.posX; }, counter);
}

TEST(BotMove, DurationFollowsFromSpeedOrDefaultsToOneSecond) {
    struct Case {
        float duration;
        float speed;
        float expected;
    };
    // The distance is sqrt(300 * 300 + 400 * 400) = 500, so speed 100 takes 5 s. A given duration
    // wins over the speed, and with neither the move takes 1 s.
    const Case cases[] = {{0.0f, 0.0f, 1.0f}, {0.0f, 100.0f, 5.0f}, {2.0f, 100.0f, 2.0f}};
    for (const Case& c : cases) {
        ZS_TRANSFORM3 target;
        ZC_BOT_MOVE move(&target, {300.0f, 400.0f, 0.0f}, c.duration, c.speed);
        EXPECT_FLOAT_EQ(move.duration(), c.expected);
    }
}

}  // namespace
}  // namespace ZAR
