/*
 * Sends update and finish messages to bots and compares the recorded sequence of Start, Update and
 * Finish calls. ProbeBot writes each call into the EventLog it is given, and an object in the
 * bot's own list can write to the same log, so one comparison covers their relative order. The
 * tick tests take the same message path but count completion calls through the user value.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZCBot.h"
#include "engine/scene/ZCBot_Tick.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using namespace testkit;

// Logs its operations; finishes after `runs` updates.
class ProbeBot : public ZCBot {
public:
    ProbeBot(EventLog& log, float delay, int runs) : ZCBot(delay), log_(log), runs_(runs) {}
    void Start() override { log_.push_back("start"); }
    int32_t Update(float delta) override {
        log_.push_back("update " + std::to_string(delta));
        // With runs 2, the first call leaves 1 and keeps running; the second leaves 0 and
        // finishes.
        return --runs_ <= 0 ? kBotFinished : kBotRunning;
    }
    void Finish() override { log_.push_back("finish"); }

private:
    EventLog& log_;
    int runs_;
};

TEST(Bot, WithoutDelayStartsInTheFirstUpdateAndRunsFromTheSecond) {
    FrameDeltaScope delta(0.5f);
    EventLog log;
    ProbeBot bot(log, 0.0f, 2);
    EXPECT_EQ(SendUpdate(bot), 0);
    EXPECT_EQ(log, (EventLog{"start"}));
    EXPECT_EQ(SendUpdate(bot), 0);
    EXPECT_EQ(SendUpdate(bot), kBotFinished);
    EXPECT_EQ(log, (EventLog{"start", "update 0.500000", "update 0.500000"}));
}

TEST(Bot, DelayIsATimerInItsOwnList) {
    FrameDeltaScope delta(0.25f);
    EventLog log;
    ProbeBot bot(log, 0.5f, 1);
    // The delay is already in the bot's list before the first update; 0.5 s at 0.25 s per update
    // ends in the second.
    EXPECT_EQ(bot.bots().Count(), 1u);
    SendUpdate(bot);
    EXPECT_FALSE(bot.IsStarted());
    // Finish before the start acts on a bot that never started; it still starts later.
    SendFinish(bot);
    SendUpdate(bot);
    EXPECT_TRUE(bot.IsStarted());
    EXPECT_TRUE(bot.bots().IsEmpty());
    EXPECT_EQ(SendUpdate(bot), kBotFinished);
    EXPECT_EQ(log, (EventLog{"finish", "start", "update 0.250000"}));
}

TEST(Bot, AuxiliaryBotsRunBeforeTheOwnStepAndGoWithTheBot) {
    FrameDeltaScope delta(0.1f);
    EventLog log;
    {
        ProbeBot bot(log, 0.0f, 5);
        SendUpdate(bot);
        bot.bots().Add(new ScriptedObject(log, "aux"));
        SendUpdate(bot);
    }
    // Compared after the scope ends, so the log includes what the bot's destruction deletes.
    EXPECT_EQ(log, (EventLog{"start", "aux:1", "update 0.100000", "~aux"}));
}

void Count(void* counter) {
    ++*static_cast<int*>(counter);
}

TEST(BotTick, CompletesOnceItsTimeHasPassed) {
    FrameDeltaScope delta(0.25f);
    int done = 0;
    ZCBot_Tick tick;
    tick.time = 0.5f;
    tick.userValue = &done;
    tick.completion = &Count;
    EXPECT_EQ(SendUpdate(tick), 0);  // start
    EXPECT_EQ(SendUpdate(tick), 0);
    EXPECT_EQ(done, 0);
    // The start update adds no time, so two more steps of 0.25 s reach 0.5 s here.
    EXPECT_EQ(SendUpdate(tick), kBotFinished);
    EXPECT_EQ(done, 1);

    ZCBot_Tick finished(100.0f);
    finished.userValue = &done;
    finished.completion = &Count;
    SendUpdate(finished);
    // Far short of 100 s, so only the finish request can make the next update complete.
    SendFinish(finished);
    EXPECT_EQ(SendUpdate(finished), kBotFinished);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace ZAR
