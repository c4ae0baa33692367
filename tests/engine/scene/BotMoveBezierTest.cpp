/*
 * Drives quadratic and cubic Bezier moves with a fixed frame delta and checks the target's
 * position, the returned state and the completion count. A move returns 0 while it runs and
 * kBotFinished once it is over.
 */
#include <gtest/gtest.h>

#include "engine/scene/BotMoveBezier.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotQuadBezier, TimelineFollowsTheCurveAndLandsOnTheEnd) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    // x = 100 t, y = 200 t (1 - t) on this curve.
    ZC_BOT_MOVE_QUADBEZIER move(&target, {50.0f, 100.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    CompletionCounter counter;
    counter.AttachTo(move);
    // Each row gives the action ('u' update, 'f' finish), the returned state, the value read and
    // the completions so far. At t = 0.25 y is 200 * 0.25 * 0.75 = 37.5, and the fourth update
    // reaches the end.
    ExpectTimeline<float>(
        move,
        {{'u', 0, 37.5f, 0}, {'u', 0, 50.0f, 0}, {'u', 0, 37.5f, 0}, {'u', kBotFinished, 0.0f, 1}},
        [&] { return target.posY; }, counter);
    EXPECT_FLOAT_EQ(target.posX, 100.0f);
}

TEST(BotQuadBezier, FinishNowPutsTheTargetOnTheEndAndCompletesOnce) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE_QUADBEZIER move(&target, {50.0f, 100.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 1.0f, 0.0f,
                                0.5f);
    CompletionCounter counter;
    counter.AttachTo(move);
    // The last argument holds the move back, so the first update leaves x at 0; finishing still
    // jumps straight to the end.
    ExpectTimeline<float>(
        move, {{'u', 0, 0.0f, 0}, {'f', 0, 100.0f, 1}, {'u', kBotFinished, 100.0f, 1}},
        [&] { return target.posX; }, counter);
}

TEST(BotCubeBezier, DurationAndSpeedAreSettledWhenTheStartIsCaptured) {
    struct Case {
        float duration;
        float speed;
        float expectedDuration;
        float expectedSpeed;
    };
    // From (0, 0) to (300, 400): a distance of 500.
    const Case cases[] = {
        {2.0f, 0.0f, 2.0f, 250.0f},
        {0.0f, 100.0f, 5.0f, 100.0f},
        {0.0f, 0.0f, 1.0f, 500.0f},
        {3.0f, 7.0f, 3.0f, 7.0f},
    };
    for (const Case& c : cases) {
        ZS_TRANSFORM3 target;
        ZC_BOT_MOVE_CUBEBEZIER move(&target, {0, 100, 0}, {100, 0, 0}, {300, 400, 0}, c.duration,
                                    c.speed);
        // A missing value follows from the distance: 500 / 2 = 250 and 500 / 100 = 5. With neither
        // given the duration is 1, and with both given they are kept even where they disagree.
        EXPECT_FLOAT_EQ(move.duration(), c.expectedDuration);
        EXPECT_FLOAT_EQ(move.speed(), c.expectedSpeed);
    }
}

TEST(BotCubeBezier, SpeedOnlyMoveTakesDistanceOverSpeedAndArrivesBySteps) {
    FrameDeltaScope delta(1.0f);
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE_CUBEBEZIER move(&target, {0, 100, 0}, {100, 0, 0}, {300, 400, 0}, 0.0f, 100.0f);
    int updates = 1;
    while (SendUpdate(move) == 0) ++updates;
    EXPECT_EQ(updates, 6);  // five steps of one second, then finished
    EXPECT_NEAR(target.posX, 300.0f, 1e-3f);
    EXPECT_NEAR(target.posY, 400.0f, 1e-3f);
}

TEST(BotCubeBezier, StepsThatDoNotDivideTheDurationStopAtTheEnd) {
    FrameDeltaScope delta(0.3f);
    ZS_TRANSFORM3 target;
    target.posX = 10.0f;
    ZC_BOT_MOVE_CUBEBEZIER move(&target, {40, 50, 0}, {70, 50, 0}, {100, 0, 0}, 1.0f, 0.0f);
    // Elapsed time goes 0.3, 0.6, 0.9 and then past 1, where the position must stop at the end and
    // not run on along the curve.
    while (SendUpdate(move) == 0) {
    }
    EXPECT_NEAR(target.posX, 100.0f, 1e-3f);
    EXPECT_NEAR(target.posY, 0.0f, 1e-3f);
}

TEST(BotCubeBezier, FinishNowPutsTheTargetOnTheEndAndCompletesOnce) {
    FrameDeltaScope delta(0.25f);
    ZS_TRANSFORM3 target;
    ZC_BOT_MOVE_CUBEBEZIER move(&target, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, 1.0f, 0.0f);
    CompletionCounter counter;
    counter.AttachTo(move);
    // At t = 0.25 y is 300 * 0.25 * 0.75 = 56.25.
    ExpectTimeline<float>(
        move,
        {{'u', 0, 56.25f, 0},  // a quarter of the way
         {'f', 0, 0.0f, 1},
         {'u', kBotFinished, 0.0f, 1}},
        [&] { return target.posY; }, counter);
    EXPECT_FLOAT_EQ(target.posX, 100.0f);
}

}  // namespace
}  // namespace ZAR
