/*
 * Builds move bots from property descriptions and follows the target from the begin point to the
 * end point. The target is placed at the begin point on creation, the first update only starts the
 * bot, and the update that reaches the end also finishes it. Creation without a target yields no
 * bot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_Move.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

void Count(void* counter) {
    ++*static_cast<int*>(counter);
}

// Passing null leaves the time key out altogether, which is how the missing time test gets its
// description.
ZCPropertyMap MoveDescription(const char* time) {
    ZCPropertyMap description;
    description.SetString("type", "move");
    description.SetString("gui", "3");
    if (time != nullptr) description.SetString("time", time);
    description.SetString("position_begin", "10 20 0");
    description.SetString("position_end", "110 70 0");
    return description;
}

TEST(BotMoveFromDescription, MovesBeginToEndInItsTimeAndStopsOnTheEnd) {
    FrameDeltaScope delta(0.5f);
    ZS_TRANSFORM3 target;
    // Both points have z 0, so a final z of 9 shows that the move leaves z alone.
    target.posZ = 9.0f;
    std::unique_ptr<ZCBot_Move> bot(
        ZCBot_Move::CreateFromProperties(MoveDescription("2"), &target));
    ASSERT_NE(bot, nullptr);
    int done = 0;
    bot->userValue = &done;
    bot->completion = &Count;
    EXPECT_FLOAT_EQ(target.posX, 10.0f);  // placed at the begin point when built
    std::vector<float> xs;
    int32_t result = 0;
    while (result == 0) {
        result = SendUpdate(*bot);
        xs.push_back(target.posX);
    }
    // 100 units in 2 s is 25 per 0.5 s update, after a start update that still shows 10.
    EXPECT_EQ(xs, (std::vector<float>{10.0f, 35.0f, 60.0f, 85.0f, 110.0f}));
    EXPECT_FLOAT_EQ(target.posY, 70.0f);
    EXPECT_FLOAT_EQ(target.posZ, 9.0f);
    EXPECT_EQ(done, 1);
}

TEST(BotMoveFromDescription, MissingTimeIsTheEndAtOnce) {
    // No time passes and the duration is missing, so an unguarded fraction would be 0 / 0.
    FrameDeltaScope delta(0.0f);
    ZS_TRANSFORM3 target;
    std::unique_ptr<ZCBot_Move> bot(
        ZCBot_Move::CreateFromProperties(MoveDescription(nullptr), &target));
    SendUpdate(*bot);
    EXPECT_EQ(SendUpdate(*bot), kBotFinished);
    EXPECT_FLOAT_EQ(target.posX, 110.0f);
    EXPECT_TRUE(std::isfinite(target.posY));
}

TEST(BotMoveFromDescription, NoTargetNoBot) {
    EXPECT_EQ(ZCBot_Move::CreateFromProperties(MoveDescription("1"), nullptr), nullptr);
}

}  // namespace
}  // namespace ZAR
