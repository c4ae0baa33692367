/*
 * Checks that the bot restarts its animation when it starts, then advances it once per update and
 * finishes when it stops. The bot works on an animation the test owns, so the fake's counters can
 * be read after the bot has finished.
 */
#include <gtest/gtest.h>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_Animation.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/FakeBotTargets.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

TEST(BotAnimation, RestartsOnStartAndFinishesWhenTheAnimationStops) {
    FrameDeltaScope delta(0.1f);
    FakeAnimation animation;
    animation.length = 2;
    ZCPropertyMap description;
    std::unique_ptr<ZCBot_Animation> bot(
        ZCBot_Animation::CreateFromProperties(description, &animation));
    EXPECT_EQ(SendUpdate(*bot), 0);
    EXPECT_EQ(animation.restarts, 1);
    EXPECT_EQ(SendUpdate(*bot), 0);
    EXPECT_EQ(SendUpdate(*bot), kBotFinished);
    // Three updates were sent but only two reached the animation: the start update restarts
    // without advancing.
    EXPECT_EQ(animation.updates, 2);
}

TEST(BotAnimation, NoAnimationNoBot) {
    ZCPropertyMap description;
    EXPECT_EQ(ZCBot_Animation::CreateFromProperties(description, nullptr), nullptr);
}

}  // namespace
}  // namespace ZAR
