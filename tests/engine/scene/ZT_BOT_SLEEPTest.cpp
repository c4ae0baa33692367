/*
 * Checks a delayed write of a whole struct: nothing is copied until the delay has passed, then all
 * fields arrive together.
 */
#include <gtest/gtest.h>

#include "engine/math/Transform.h"
#include "engine/scene/ZT_BOT_SLEEP.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(TemplateSleep, CopiesTheWholeValueWhenItsDelayRunsOutAndIgnoresFinishing) {
    FrameDeltaScope delta(0.1f);
    ZS_TRANSFORM3_AUTO target, value;
    value.posX = 512.0f;
    value.autoX = 0.5f;
    ZT_BOT_SLEEP<ZS_TRANSFORM3_AUTO> sleep(&target, 0.25f, value);
    EXPECT_EQ(sleep.name, "bot_sleep_template");
    EXPECT_EQ(sleep.priority, kTweenPriority);
    CompletionCounter counter;
    counter.AttachTo(sleep);
    // Finishing neither writes nor shortens the wait. Steps of 0.1 reach 0.2 and then 0.3, so the
    // third update is the first past 0.25.
    EXPECT_EQ(SendFinish(sleep), 0);
    ExpectTimeline<float>(
        sleep,
        {{'u', 0, 0.0f, 0},
         {'u', 0, 0.0f, 0},
         {'u', kBotFinished, 512.0f, 1},
         {'u', kBotFinished, 512.0f, 1}},
        [&] { return target.posX; }, counter);
    EXPECT_FLOAT_EQ(target.autoX, 0.5f);
}

}  // namespace
}  // namespace ZAR
