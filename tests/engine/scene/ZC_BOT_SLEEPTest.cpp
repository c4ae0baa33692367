/*
 * Checks a wait that writes a value to an optional target when it runs out or is told to finish,
 * and completes once.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_SLEEP.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotSleep, WaitsThenWritesItsValueAndCompletes) {
    FrameDeltaScope delta(0.25f);
    CompletionCounter counter;
    ZC_BOT_SLEEP sleep(0.5f, &counter.record(), 7);
    uint32_t word = 1;
    sleep.target = &word;
    // Two updates of 0.25 reach the 0.5 wait, so the second writes 7; a third neither writes nor
    // completes again.
    ExpectTimeline<uint32_t>(
        sleep, {{'u', 0, 1u, 0}, {'u', kBotFinished, 7u, 1}, {'u', kBotFinished, 7u, 1}},
        [&] { return word; }, counter);
}

TEST(BotSleep, FinishNowWritesAndCompletesOnceWithoutATarget) {
    FrameDeltaScope delta(0.25f);
    CompletionCounter counter;
    ZC_BOT_SLEEP sleep(10.0f, &counter.record());
    EXPECT_EQ(SendFinish(sleep), 0);
    EXPECT_EQ(SendFinish(sleep), 0);
    EXPECT_EQ(SendUpdate(sleep), kBotFinished);
    EXPECT_EQ(counter.calls, 1);
}

}  // namespace
}  // namespace ZAR
