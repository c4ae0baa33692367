/*
 * Checks a tween that carries a transform to the world placement of another one, first from start
 * to end and then with a delay and an early finish. Frame deltas are fixed so that each update has
 * an exact expected value.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_TRANSFORM.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotTransform, HalfwayThenEndThenFinishedTowardTheWorldPlacement) {
    FrameDeltaScope delta(0.5f);
    ZS_TRANSFORM3 strip;
    ZS_TRANSFORM3 target;
    target.parent = &strip;
    ZS_TRANSFORM3 pageParent;
    pageParent.posX = 1000.0f;
    ZS_TRANSFORM3 page;
    page.parent = &pageParent;
    page.posX = 100.0f;
    page.posY = 50.0f;
    page.scaleX = 3.0f;
    page.rotZ = 1.0f;
    page.pivotY = 8.0f;
    // The end in world space is 1000 + 100 = 1100, so half of the second gives 550. The update
    // that reaches 1100 still returns 0; the following one reports the end and completes.
    ZC_BOT_TRANSFORM tween(1.0f, &target, page);
    CompletionCounter counter;
    counter.AttachTo(tween);
    ExpectTimeline<float>(
        tween,
        {{'u', 0, 550.0f, 0},
         {'u', 0, 1100.0f, 0},
         {'u', kBotFinished, 1100.0f, 1},
         {'u', kBotFinished, 1100.0f, 1}},
        [&] { return target.posX; }, counter);
    EXPECT_FLOAT_EQ(target.posY, 50.0f);
    EXPECT_FLOAT_EQ(target.scaleX, 3.0f);
    EXPECT_FLOAT_EQ(target.rotZ, 1.0f);
    EXPECT_FLOAT_EQ(target.pivotY, 8.0f);
    EXPECT_EQ(target.parent, &strip);
}

TEST(BotTransform, DelayedStartCallsTheStartCallbackWhenCaptured) {
    FrameDeltaScope delta(0.25f);
    CompletionCounter started;
    ZS_TRANSFORM3 target;
    ZS_TRANSFORM3 end;
    end.scaleY = 2.0f;
    ZC_BOT_TRANSFORM tween(1.0f, &target, end, 0.5f, &started.record());
    CompletionCounter counter;
    counter.AttachTo(tween);
    SendUpdate(tween);
    EXPECT_EQ(started.calls, 0);
    // The second 0.25 step uses up the 0.5 delay: the start is captured, but scaleY stays at 1
    // until the next update moves it by a quarter, to 1.25.
    SendUpdate(tween);
    EXPECT_EQ(started.calls, 1);
    EXPECT_FLOAT_EQ(target.scaleY, 1.0f);
    ExpectTimeline<float>(
        tween, {{'u', 0, 1.25f, 0}, {'f', 0, 2.0f, 1}, {'u', kBotFinished, 2.0f, 1}},
        [&] { return target.scaleY; }, counter);
    // Once finished, the tween has let go of its target.
    EXPECT_EQ(tween.target(), nullptr);
}

}  // namespace
}  // namespace ZAR
