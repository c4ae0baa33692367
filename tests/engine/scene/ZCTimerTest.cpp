/*
 * Checks that a timer fires its callback once, reports finished in that same update and then goes
 * quiet. Elapsed time, a finish message or a zero duration can each bring it to that point.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZCTimer.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

void Count(void* counter) {
    ++*static_cast<int*>(counter);
}

TEST(Timer, FiresOnceWhenItsDurationHasElapsed) {
    FrameDeltaScope delta(0.25f);
    int fired = 0;
    ZCTimer timer(0.5f, &fired, &Count);
    EXPECT_EQ(SendUpdate(timer), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(SendUpdate(timer), kBotFinished);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(timer.elapsed, 0.0f);
    // Having fired, the timer is inactive: it answers 0 and does not count towards a second
    // firing.
    EXPECT_EQ(SendUpdate(timer), 0);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, FinishNowFiresOnTheNextUpdate) {
    // With no time passing, only the finish message can make the timer fire.
    FrameDeltaScope delta(0.0f);
    int fired = 0;
    ZCTimer timer(10.0f, &fired, &Count);
    EXPECT_EQ(SendFinish(timer), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(SendUpdate(timer), kBotFinished);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, ZeroDurationFiresInTheFirstUpdate) {
    FrameDeltaScope delta(0.0f);
    // A timer without a callback must still run out normally.
    ZCTimer timer(0.0f, nullptr, nullptr);
    EXPECT_EQ(SendUpdate(timer), kBotFinished);
}

}  // namespace
}  // namespace ZAR
