/*
 * Steps a bot that shifts a transform by a given displacement, and checks the duration and speed
 * it works out when either is passed as zero. Each step is scaled by the fixed frame delta, so the
 * end position depends on how many whole steps fit.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_MOVE_ON.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotMoveOn, DisplacementIsTheSumOfItsStepsAndItIgnoresFinishNow) {
    struct Case {
        float delta;
        float expectedX;
    };
    // 0.25 divides the second evenly; 0.3 leaves the last tenth unmoved (no snapping).
    const Case cases[] = {{0.25f, 110.0f}, {0.3f, 100.0f}};
    for (const Case& c : cases) {
        FrameDeltaScope delta(c.delta);
        ZS_TRANSFORM3 target;
        target.posX = 10.0f;
        // At 0.25 four steps of 25 take x from 10 to 110; at 0.3 three steps of 30 stop at 100. Y
        // moves by -0.5 per unit of x.
        ZC_BOT_MOVE_ON move(1.0f, 0.0f, &target, 100.0f, -50.0f);
        CompletionCounter counter;
        counter.AttachTo(move);
        EXPECT_EQ(SendFinish(move), 0);
        EXPECT_EQ(counter.calls, 0);
        while (SendUpdate(move) == 0) {
        }
        EXPECT_NEAR(target.posX, c.expectedX, 1e-3f) << c.delta;
        EXPECT_NEAR(target.posY, (c.expectedX - 10.0f) * -0.5f, 1e-3f) << c.delta;
        EXPECT_EQ(counter.calls, 1);
    }
}

TEST(BotMoveOn, DurationAndSpeedFollowFromTheLength) {
    ZS_TRANSFORM3 target;
    // dx, dy = (30, 40): a length of 50.
    ZC_BOT_MOVE_ON neither(0.0f, 0.0f, &target, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(neither.duration(), 1.0f);
    EXPECT_FLOAT_EQ(neither.speed(), 50.0f);
    ZC_BOT_MOVE_ON bySpeed(0.0f, 25.0f, &target, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(bySpeed.duration(), 2.0f);
    ZC_BOT_MOVE_ON byDuration(5.0f, 0.0f, &target, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(byDuration.speed(), 10.0f);
    EXPECT_EQ(neither.name, "nonamed");
}

}  // namespace
}  // namespace ZAR
