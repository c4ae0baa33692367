/*
 * Drives a queue of scripted objects and reads their runs and deletions from a shared log. The
 * queue owns what is added, runs its front, and deletes it once it reports being finished.
 */
#include <gtest/gtest.h>

#include "engine/scene/ZC_BOT_QUEUE.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using testkit::EventLog;
using testkit::ScriptedObject;

TEST(BotQueue, RunsOnlyItsFront) {
    EventLog log;
    ZC_BOT_QUEUE queue;
    EXPECT_FALSE(queue.Update());
    queue.Add(new ScriptedObject(log, "a", {0, kBotFinished}));
    queue.Add(new ScriptedObject(log, "b"));
    // The second call finishes and deletes a, then goes on to b within the same call, so b does
    // not lose a frame.
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(log, (EventLog{"a:1"}));
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(log, (EventLog{"a:1", "a:1", "~a", "b:1"}));
    EXPECT_EQ(queue.Count(), 1u);
}

TEST(BotQueue, ObjectsThatFinishAtOnceAllRunInOneCall) {
    EventLog log;
    ZC_BOT_QUEUE queue;
    queue.Add(new ScriptedObject(log, "a", {kBotFinished}));
    queue.Add(new ScriptedObject(log, "b", {kBotFinished}));
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(log, (EventLog{"a:1", "~a", "b:1", "~b"}));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Update());
}

TEST(BotQueue, DeleteLastAndDeleteAll) {
    EventLog log;
    ZC_BOT_QUEUE queue;
    queue.DeleteLast();
    for (const char* tag : {"a", "b", "c"}) queue.Add(new ScriptedObject(log, tag));
    queue.DeleteLast();
    EXPECT_EQ(log, (EventLog{"~c"}));
    queue.DeleteAll();
    // The remaining objects are deleted from front to back.
    EXPECT_EQ(log, (EventLog{"~c", "~a", "~b"}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(BotQueue, EmptiedByItsRunningFrontDeletesItAfterItReturns) {
    EventLog log;
    ZC_BOT_QUEUE queue;
    auto* front = new ScriptedObject(log, "front", {kBotFinished});
    front->onUpdate = [&] {
        // The front is still executing here, so the queue may drop it but must not free it until
        // its update has returned. That is why b is logged as deleted before front.
        queue.DeleteAll();
        queue.Add(new ScriptedObject(log, "next"));
        queue.Update();  // nested: nothing more runs while the front runs
    };
    queue.Add(front);
    queue.Add(new ScriptedObject(log, "b"));
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(log, (EventLog{"front:1", "~b", "~front"}));
    EXPECT_EQ(queue.Count(), 1u);
    queue.Update();
    EXPECT_EQ(log.back(), "next:1");
}

}  // namespace
}  // namespace ZAR
