/*
 * Runs scripted objects in a list and checks who is called, in what order, and who gets deleted.
 * An update pass goes front to back, deletes owned objects that report finished and sorts by
 * descending priority once it is complete; drawing goes back to front. Objects enter through Add,
 * which hands over ownership, or AddBorrowed, which does not. Messages and deletions go into one
 * log, so their relative order can be compared. The last tests change the list from inside an
 * update, when an object may not be deleted before its own call has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/scene/ZC_BOT_LIST.h"
#include "tests/support/SceneObjects.h"

namespace ZAR {
namespace {

using testkit::EventLog;
using testkit::ScriptedObject;

class BotListTest : public ::testing::Test {
protected:
    // The result belongs to nobody yet: the caller must add it to a list or delete it.
    ScriptedObject* Make(const std::string& tag, std::deque<int32_t> script = {},
                         float priority = 0.0f) {
        auto* object = new ScriptedObject(log, tag, std::move(script));
        object->priority = priority;
        return object;
    }
    ScriptedObject* AddNew(const std::string& tag, std::deque<int32_t> script = {},
                           float priority = 0.0f) {
        ScriptedObject* object = Make(tag, std::move(script), priority);
        // The list owns the object from here on, so the returned pointer is good only until the
        // list deletes it.
        list.Add(object);
        return object;
    }
    // Reads the names through the list itself, which leaves the log untouched.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < list.Count(); ++i) names.push_back(list.ObjectAt(i)->name);
        return names;
    }

    // Must stay declared before the list. Members are destroyed in reverse order, and objects the
    // list still holds write to this log from their destructors.
    EventLog log;
    ZC_BOT_LIST list;
};

TEST_F(BotListTest, EmptyOrPausedListSendsNoUpdateButPausedIsStillDrawn) {
    EXPECT_EQ(list.Update(), 0);
    AddNew("a");
    list.paused = true;
    list.Update();
    EXPECT_TRUE(log.empty());
    list.Draw();
    EXPECT_EQ(log, (EventLog{"a:2"}));
    EXPECT_TRUE(list.IsDrawing());
}

TEST_F(BotListTest, FinishedObjectIsDeletedAndTheNextRunsInTheSamePass) {
    AddNew("a", {kBotFinished});
    AddNew("b");
    list.Update();
    // The deletion is logged before b runs, so a finished object goes at once and not at the end
    // of the pass.
    EXPECT_EQ(log, (EventLog{"a:1", "~a", "b:1"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(BotListTest, StopResultEndsThePassWithoutResort) {
    AddNew("low", {}, 1.0f);
    // The stop keeps tail from running and also prevents the sort, although 5 after 1 is out of
    // order.
    AddNew("high", {kBotStop}, 5.0f);
    AddNew("tail");
    EXPECT_EQ(list.Update(), kBotStop);
    EXPECT_EQ(log, (EventLog{"low:1", "high:1"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"low", "high", "tail"}));
    // The next complete pass re-sorts, and the new order holds from the pass after it.
    log.clear();
    // The script of high is used up, so it answers 0 and the pass runs to its end.
    list.Update();
    EXPECT_EQ(log, (EventLog{"low:1", "high:1", "tail:1"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"high", "low", "tail"}));
}

TEST_F(BotListTest, AscendingPrioritiesAreSortedDescendingAfterACompletePass) {
    // Priorities 0 to 3 are fully reversed, so one pass must sort completely and not just swap a
    // pair of neighbours.
    for (int i = 0; i < 4; ++i) AddNew("p" + std::to_string(i), {}, float(i));
    list.Update();
    EXPECT_EQ(log, (EventLog{"p0:1", "p1:1", "p2:1", "p3:1"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"p3", "p2", "p1", "p0"}));
}

TEST_F(BotListTest, SkippedObjectsStillCountAsOrderBreaks) {
    AddNew("a", {}, 0.0f);
    ScriptedObject* b = AddNew("b", {}, 9.0f);
    // Priority 9 after 0 is the only break in the order, and it belongs to an object that does not
    // run.
    b->updateLevel = 0;  // filtered out by the default mode
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(BotListTest, DrawGoesFromBackToFrontAndSkipsDrawLevelZero) {
    AddNew("front");
    AddNew("hidden")->drawLevel = 0;
    AddNew("back");
    list.Draw();
    EXPECT_EQ(log, (EventLog{"back:2", "front:2"}));
}

TEST_F(BotListTest, DrawStopsAtTheFirstStopResult) {
    AddNew("front");
    // The last object is drawn first, so its stop result keeps front from being drawn at all.
    AddNew("back")->drawResult = kBotStop;
    EXPECT_EQ(list.Draw(), kBotStop);
    EXPECT_EQ(log, (EventLog{"back:2"}));
}

TEST(BotListFilter, ModesCompareLevelWithThreshold) {
    struct Case {
        int32_t mode;
        uint8_t level;
        int32_t threshold;
        bool passes;
    };
    // In the last row 257 exceeds a byte; its low byte is 1, which is why level 1 passes in mode
    // 5.
    const Case cases[] = {
        {2, 1, 2, true}, {2, 3, 2, false}, {3, 2, 2, true},  {3, 1, 2, false},
        {5, 2, 2, true}, {5, 1, 2, false}, {6, 1, 2, true},  {6, 2, 2, false},
        {4, 0, 9, true}, {0, 7, 1, true},  {99, 0, 0, true}, {5, 1, 257, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZC_BOT_LIST::PassesFilter(c.mode, c.level, c.threshold), c.passes)
            << "mode " << c.mode << " level " << int(c.level) << " threshold " << c.threshold;
    }
}

TEST_F(BotListTest, BroadcastReachesMatchingIdsAndReturnsTheLastResult) {
    ScriptedObject* a = AddNew("a");
    ScriptedObject* b = AddNew("b");
    ScriptedObject* c = AddNew("c");
    a->id = MakeObjectId("gr_a");
    b->id = MakeObjectId("gr_b");
    c->id = MakeObjectId("gr_a");
    a->otherResult = kBotFinished;  // never deletes anything
    c->otherResult = 7;
    // Only a and c carry this id; the result of c replaces that of a.
    EXPECT_EQ(list.Broadcast(45, 0, 0, 0, nullptr, MakeObjectId("gr_a")), 7);
    EXPECT_EQ(log, (EventLog{"a:45", "c:45"}));
    log.clear();
    b->otherResult = 3;
    // An id of 0 addresses all objects. The 3 from b is overwritten by the 7 from c.
    EXPECT_EQ(list.Broadcast(56, 0, 0, 0, nullptr, 0), 7);
    EXPECT_EQ(log, (EventLog{"a:56", "b:56", "c:56"}));
    // With no match there is no last result, so the answer is 0.
    EXPECT_EQ(list.Broadcast(56, 0, 0, 0, nullptr, MakeObjectId("none")), 0);
    EXPECT_EQ(list.Count(), 3u);
}

TEST_F(BotListTest, RemoveTakesOutWithoutDeleting) {
    ScriptedObject* a = AddNew("a");
    // A nonzero value, so that the reset done by Remove can be seen.
    a->listWord = 42;
    ScriptedObject stranger(log, "stranger");
    EXPECT_FALSE(list.Remove(&stranger));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(a->listWord, 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Remove(a));
    // Remove gave the object back, so the test has to delete it.
    delete a;
    EXPECT_EQ(log, (EventLog{"~a"}));
}

TEST_F(BotListTest, DestroyingAListDeletesWhatItStillHolds) {
    {
        ZC_BOT_LIST local;
        local.Add(new ScriptedObject(log, "x"));
        local.Add(new ScriptedObject(log, "y"));
    }
    // Objects still held are deleted front to back.
    EXPECT_EQ(log, (EventLog{"~x", "~y"}));
}

TEST_F(BotListTest, BorrowedObjectsRunButAreNeverDeletedByTheList) {
    // Each way out of a list: finishing, DeleteAll outside and inside a pass, the list's end.
    // A borrowed object only leaves; its owner deletes it once, afterwards.
    struct Case {
        const char* name;
        // Receives the list and its owned object, and brings about the way out that the case
        // names.
        std::function<void(ZC_BOT_LIST&, ScriptedObject&)> end;
    };
    const Case cases[] = {
        {"finishes", [](ZC_BOT_LIST& l, ScriptedObject&) { l.Update(); }},
        {"delete all", [](ZC_BOT_LIST& l, ScriptedObject&) { l.DeleteAll(); }},
        {"delete all inside a pass",
         [](ZC_BOT_LIST& l, ScriptedObject& owned) {
             // The list is emptied while the owned object's own update is still running.
             owned.onUpdate = [&l] { l.DeleteAll(); };
             l.Update();
         }},
        {"list ends", [](ZC_BOT_LIST&, ScriptedObject&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Declared outside the inner scope so that it outlives the list. Its own deletion is
        // logged after the checks below and cleared by the next case.
        ScriptedObject borrowed(log, "borrowed", {kBotFinished});
        borrowed.listWord = 7;
        {
            ZC_BOT_LIST local;
            auto* owned = new ScriptedObject(log, "owned", {kBotFinished});
            local.Add(owned);
            local.AddBorrowed(&borrowed);
            EXPECT_TRUE(local.IsBorrowed(&borrowed));
            EXPECT_FALSE(local.IsBorrowed(owned));
            EXPECT_EQ(local.Count(), 2u);
            c.end(local, *owned);
            // In the last case the list still holds both objects here, so these checks apply only
            // to the other three.
            if (local.IsEmpty()) {
                EXPECT_FALSE(local.IsBorrowed(&borrowed));
                EXPECT_EQ(borrowed.listWord, 0);
            }
        }
        // Exactly one entry rules out both a leak and a double deletion.
        EXPECT_EQ(std::count(log.begin(), log.end(), "~owned"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "~borrowed"), 0);
    }
    // Taken out by its owner, it is an ordinary object to a list that later owns it.
    ScriptedObject* moved = Make("moved");
    list.AddBorrowed(moved);
    // Remove must also clear the borrowed mark; otherwise DeleteAll below would leave the object
    // undeleted.
    EXPECT_TRUE(list.Remove(moved));
    EXPECT_FALSE(list.IsBorrowed(moved));
    list.Add(moved);
    list.DeleteAll();
    EXPECT_EQ(log.back(), "~moved");
}

// Objects that change their own list while it runs them.

TEST_F(BotListTest, ObjectAddedDuringAPassRunsInThatPass) {
    ScriptedObject* a = AddNew("a");
    a->onUpdate = [&] {
        // The new object goes behind the running one, so the pass must check the current count and
        // not one taken at its start.
        if (list.Count() == 1) list.Add(Make("late"));
    };
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "late:1"}));
}

TEST_F(BotListTest, RemovingAnEarlierObjectDoesNotSkipTheNextOne) {
    ScriptedObject* a = AddNew("a");
    ScriptedObject* b = AddNew("b");
    AddNew("c");
    // Taking out a moves c from place 2 to place 1; a pass that simply stepped on to place 2 would
    // miss it.
    b->onUpdate = [&] { EXPECT_TRUE(list.Remove(a)); };
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "b:1", "c:1"}));
    EXPECT_EQ(list.Count(), 2u);
    delete a;
}

TEST_F(BotListTest, RemovingALaterObjectKeepsItFromRunning) {
    // The place is looked up when a runs, by which time b has been added there.
    AddNew("a")->onUpdate = [&] { list.Remove(list.ObjectAt(1)); };
    ScriptedObject* b = AddNew("b");
    AddNew("c");
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "c:1"}));
    delete b;
}

TEST_F(BotListTest, ObjectThatRemovesItselfAndFinishesIsLeftToItsNewOwner) {
    ScriptedObject* a = AddNew("a", {kBotFinished});
    // The object then returns finished while no longer in the list. The list must not delete it,
    // or the delete below would be the second.
    a->onUpdate = [&] { list.Remove(a); };
    AddNew("b");
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "b:1"}));
    EXPECT_EQ(list.Count(), 1u);
    delete a;
}

TEST_F(BotListTest, DeleteAllFromInsideAnUpdateDeletesTheRunningObjectAfterItReturns) {
    AddNew("a");
    ScriptedObject* b = AddNew("b", {kBotFinished});
    AddNew("c");
    b->onUpdate = [&] {
        // The callback being run is a member of b, so b must outlive this call. The others are
        // deleted at once, and b only after fresh has run.
        list.DeleteAll();
        list.Add(Make("fresh"));
    };
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "b:1", "~a", "~c", "fresh:1", "~b"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"fresh"}));
    log.clear();
    // A second pass shows that nothing of the emptied list is left over to run or be deleted
    // again.
    list.Update();
    EXPECT_EQ(log, (EventLog{"fresh:1"}));
}

TEST_F(BotListTest, BroadcastAndDeleteAllFromInsideAnUpdateAreSafe) {
    AddNew("a");
    // A broadcast from an update of the same list (it reaches the running object too),
    // then the list is emptied.
    AddNew("b")->onUpdate = [&] {
        // This starts a walk inside the running pass, so the pass must keep its place while the
        // inner walk completes.
        list.Broadcast(45, 0, 0, 0, nullptr, 0);
        list.DeleteAll();
    };
    AddNew("c");
    list.Update();
    EXPECT_EQ(log, (EventLog{"a:1", "b:1", "a:45", "b:45", "c:45", "~a", "~c", "~b"}));
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace ZAR
