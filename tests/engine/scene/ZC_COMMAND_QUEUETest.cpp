/*
 * Checks a queue that runs commands as they are pushed, keeps those that ran, and undoes them from
 * the newest back. Fake commands log their runs, undos and deletions, so the log shows both the
 * order of calls and who frees a command. An observer records what the queue reports after a push
 * or an undo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ZC_COMMAND_QUEUE.h"

namespace ZAR {
namespace {

using Log = std::vector<std::string>;

class FakeCommand : public ZICommandBase {
public:
    // runs is what Execute returns, and so decides whether the queue keeps the command. The log is
    // held by reference and written from the destructor, so it must be declared before the queue
    // that owns the command.
    FakeCommand(Log& log, std::string tag, bool runs = true, bool complete = true)
        : ZICommandBase(tag), complete(complete), log_(log), runs_(runs) {}
    ~FakeCommand() override { log_.push_back("~" + name); }
    bool Execute() override {
        log_.push_back("run " + name);
        return runs_;
    }
    void Undo() override { log_.push_back("undo " + name); }
    bool IsComplete() override { return complete; }

    // Public so that a test can let a running command complete while the queue holds it.
    bool complete;

private:
    Log& log_;
    bool runs_;
};

class Observer : public CommandQueueObserver {
public:
    void OnCommandPushed(ZICommandBase* command) override {
        seen.push_back("pushed " + command->name);
    }
    // last is the newest command still in the queue after the undo, or null when none is left.
    void OnCommandUndone(ZICommandBase* last) override {
        seen.push_back("undone, last " + (last ? last->name : std::string("none")));
    }
    Log seen;
};

TEST(CommandQueue, PushKeepsCommandsThatRanAndDeletesThoseThatDidNot) {
    Log log;
    ZC_COMMAND_QUEUE queue;
    EXPECT_FALSE(queue.Push(nullptr));
    EXPECT_FALSE(queue.Push(new FakeCommand(log, "idle", false)));
    // A command that returns false from Execute is deleted inside Push, so the caller must not use
    // the pointer afterwards.
    EXPECT_EQ(log, (Log{"run idle", "~idle"}));
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_TRUE(queue.Push(new FakeCommand(log, "open")));
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.Last()->name, "open");
}

TEST(CommandQueue, UndoTakesBackTheNewestCompleteCommandSkippingRunningOnes) {
    Log log;
    ZC_COMMAND_QUEUE queue;
    Observer observer;
    queue.SetObserver(&observer);
    EXPECT_FALSE(queue.UndoLast());
    queue.Push(new FakeCommand(log, "one"));
    queue.Push(new FakeCommand(log, "two"));
    auto* running = new FakeCommand(log, "three", true, false);
    queue.Push(running);
    log.clear();

    // Three is newest but not complete, so it is passed over and two is undone, then one. Three
    // remains the last command and is what the observer is told both times.
    EXPECT_TRUE(queue.UndoLast());
    EXPECT_TRUE(queue.UndoLast());
    EXPECT_EQ(log, (Log{"undo two", "~two", "undo one", "~one"}));
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.Last(), running);
    // Only a running command is left: nothing to undo, nothing changes.
    EXPECT_FALSE(queue.UndoLast());
    EXPECT_EQ(queue.Count(), 1u);
    running->complete = true;
    EXPECT_TRUE(queue.UndoLast());
    EXPECT_EQ(observer.seen, (Log{"pushed one", "pushed two", "pushed three", "undone, last three",
                                  "undone, last three", "undone, last none"}));
}

TEST(CommandQueue, ClearDeletesEveryCommand) {
    Log log;
    {
        ZC_COMMAND_QUEUE queue;
        queue.Push(new FakeCommand(log, "a"));
        queue.Push(new FakeCommand(log, "b"));
        log.clear();
        queue.Clear();
        EXPECT_EQ(log, (Log{"~a", "~b"}));
        EXPECT_EQ(queue.Count(), 0u);
        queue.Push(new FakeCommand(log, "c"));
    }
    // The queue's destructor deletes what it still holds.
    EXPECT_EQ(log.back(), "~c");
}

}  // namespace
}  // namespace ZAR
