/*
 * Checks an event hub that delivers ids to its listeners at once or from a queue, above all when
 * the listener list changes in the middle of a delivery. Recorders subscribe closures that log and
 * may call back into the hub, so the log shows who was reached and in what order. A removal takes
 * effect at once for what is still to be delivered, while an added listener gets nothing until the
 * running delivery or drain is over. The last test covers events that carry a payload.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ZCProperty.h"
#include "engine/scene/gBroadcaster.h"

namespace ZAR {
namespace {

using Log = std::vector<std::string>;

// A listener whose closures log "name:event" and then run an optional action.
class Recorder : public gListener {
public:
    Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    void Listen(int32_t id, std::function<void()> action = {}) {
        subscriptions_.push_back({this, id, std::move(action)});
        // The hub gets a raw pointer to the stored subscription, so the element must never move
        // while the recorder lives.
        Subscribe(id, &subscriptions_.back(), &Recorder::OnEvent);
    }

private:
    struct Subscription {
        Recorder* owner;
        int32_t id;
        std::function<void()> action;
    };
    static void OnEvent(void* object) {
        // The closure carries only a void pointer; the subscription behind it supplies the
        // recorder, the id and the action.
        auto* s = static_cast<Subscription*>(object);
        s->owner->log_.push_back(s->owner->name_ + ":" + std::to_string(s->id));
        // The action may delete the recorder and this subscription with it, so nothing may touch s
        // after the call.
        if (s->action) s->action();
    }

    Log& log_;
    std::string name_;
    // A deque, because push_back leaves existing elements in place; a vector could reallocate and
    // leave the earlier closures with dangling pointers.
    std::deque<Subscription> subscriptions_;
};

class HubTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the recorders, which keep a reference to it.
    Log log;
    gBroadcaster hub;
    Recorder a{log, "a"};
    Recorder b{log, "b"};
    Recorder c{log, "c"};
};

TEST_F(HubTest, RegistrationIsIdempotent) {
    hub.AddListener(&a);
    hub.AddListener(&a);
    // Removing a listener that was never added changes nothing.
    hub.RemoveListener(&b);
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a}));
    hub.RemoveListener(&a);
    EXPECT_TRUE(hub.Listeners().empty());
}

TEST_F(HubTest, SubscribingTwiceKeepsTheFirstClosure) {
    int first = 0;
    int second = 0;
    a.Subscribe(
        3, &first, +[](void* n) { ++*static_cast<int*>(n); });
    // The id is already taken by the first closure, so this one is dropped rather than replacing
    // it or running beside it.
    a.Subscribe(
        3, &second, +[](void* n) { ++*static_cast<int*>(n); });
    hub.AddListener(&a);
    hub.Fire(3, false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(HubTest, ImmediateDeliveryInListenerOrderSkipsListenersWithoutTheId) {
    a.Listen(1);
    c.Listen(1);
    b.Listen(2);
    hub.AddListener(&a);
    hub.AddListener(&b);
    hub.AddListener(&c);
    hub.Fire(1, false);
    // No listener has id 9, so firing it delivers nothing.
    hub.Fire(9, false);
    EXPECT_EQ(log, (Log{"a:1", "c:1"}));
}

TEST_F(HubTest, NullFunctionIsSkipped) {
    // The closure has an object but no function; the hub has to pass over it and still reach b.
    a.Subscribe(1, Closure<void()>(&log, nullptr));
    b.Listen(1);
    hub.AddListener(&a);
    hub.AddListener(&b);
    hub.Fire(1, false);
    EXPECT_EQ(log, (Log{"b:1"}));
}

TEST_F(HubTest, QueuedEventsWaitForTheDrainAndKeepOrderAndDuplicates) {
    a.Listen(7);
    a.Listen(8);
    hub.AddListener(&a);
    hub.Fire(7, true);
    hub.Fire(8, true);
    // The same id queued again is not merged with the first, so three events wait.
    hub.Fire(7, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(hub.QueuedCount(), 3u);
    hub.DispatchQueued();
    EXPECT_EQ(log, (Log{"a:7", "a:8", "a:7"}));
    EXPECT_EQ(hub.QueuedCount(), 0u);
    hub.DispatchQueued();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(HubTest, EventQueuedDuringADrainIsDeliveredInTheSameDrain) {
    a.Listen(7, [&] {
        // The event goes to the end of the queue being drained, and the running drain continues
        // until the queue is empty.
        hub.Fire(8, true);
        hub.DispatchQueued();  // a nested drain leaves the work to the running one
    });
    a.Listen(8);
    hub.AddListener(&a);
    hub.Fire(7, true);
    hub.DispatchQueued();
    EXPECT_EQ(log, (Log{"a:7", "a:8"}));
    EXPECT_EQ(hub.QueuedCount(), 0u);
}

TEST_F(HubTest, ListenerAddedDuringADeliveryGetsNothingOfItAndIsAppended) {
    // The list must not grow under the running loop: c is appended afterwards and misses this
    // event although it subscribes to it.
    a.Listen(1, [&] { hub.AddListener(&c); });
    b.Listen(1);
    c.Listen(1);
    hub.AddListener(&a);
    hub.AddListener(&b);
    hub.Fire(1, false);
    EXPECT_EQ(log, (Log{"a:1", "b:1"}));
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a, &b, &c}));
}

TEST_F(HubTest, ListenerRemovedDuringADeliveryGetsNothingMoreAndIsGoneAfterwards) {
    // b comes after a in the list, so it is removed before its turn and must be skipped without
    // disturbing the delivery to c.
    a.Listen(1, [&] { hub.RemoveListener(&b); });
    b.Listen(1);
    c.Listen(1);
    for (Recorder* r : {&a, &b, &c}) hub.AddListener(r);
    hub.Fire(1, false);
    EXPECT_EQ(log, (Log{"a:1", "c:1"}));
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a, &c}));
}

TEST_F(HubTest, ListenerRemovedDuringAQueuedDrainGetsNothingMoreOfIt) {
    // b is removed by the first queued event: neither the rest of that event nor the later
    // queued ones of the same drain (nor one queued meanwhile) reach it.
    a.Listen(5, [&] {
        hub.RemoveListener(&b);
        hub.Fire(6, true);
    });
    a.Listen(6);
    b.Listen(5);
    b.Listen(6);
    c.Listen(5);
    for (Recorder* r : {&a, &b, &c}) hub.AddListener(r);
    hub.Fire(5, true);
    hub.Fire(5, true);
    hub.DispatchQueued();
    // Both queued fives run first, and each queues a six behind them, which gives two sixes at the
    // end. The second removal of b has nothing left to do.
    EXPECT_EQ(log, (Log{"a:5", "c:5", "a:5", "c:5", "a:6", "a:6"}));
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a, &c}));
}

TEST_F(HubTest, ListenerDestroyedRightAfterRemovingItselfIsNotReachedAgain) {
    auto* doomed = new Recorder(log, "doomed");
    // It removes itself; a nested event then destroys it, as a closing screen is destroyed.
    doomed->Listen(1, [&] {
        // From here on the hub may not follow the doomed pointer, even though the delivery of
        // event 1 that reached it is still running.
        hub.RemoveListener(doomed);
        // Has to be the last statement: the nested event deletes the recorder that owns this
        // closure.
        hub.Fire(2, false);
    });
    doomed->Listen(2);
    a.Listen(1);
    a.Listen(2, [&] { delete doomed; });
    hub.AddListener(doomed);
    hub.AddListener(&a);
    hub.Fire(1, false);
    // The nested event 2 runs inside doomed's handler, so a logs 2 before 1, and there is no entry
    // for doomed under 2.
    EXPECT_EQ(log, (Log{"doomed:1", "a:2", "a:1"}));
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a}));
}

TEST_F(HubTest, ChangesDuringADeliveryFollowTheLastRequest) {
    struct Case {
        const char* name;
        bool registeredBefore;
        std::vector<bool> adds;  // true add, false remove, in order
        bool registeredAfter;
    };
    const Case cases[] = {
        {"add then remove", false, {true, false}, false},
        {"remove then add", true, {false, true}, true},
        {"add twice", false, {true, true}, true},
        {"remove twice", true, {false, false}, false},
        {"remove, add, remove", true, {false, true, false}, false},
    };
    for (const Case& test : cases) {
        // Each case has its own hub, so no registration carries over from the previous one.
        gBroadcaster local;
        Recorder trigger(log, "trigger");
        Recorder subject(log, "subject");
        trigger.Listen(1, [&] {
            for (bool add : test.adds) {
                if (add) {
                    local.AddListener(&subject);
                } else {
                    local.RemoveListener(&subject);
                }
            }
        });
        local.AddListener(&trigger);
        if (test.registeredBefore) local.AddListener(&subject);
        local.Fire(1, false);
        EXPECT_EQ(local.IsRegistered(&subject), test.registeredAfter) << test.name;
        const auto& listeners = local.Listeners();
        // Repeated requests must not leave a duplicate entry, as in the add twice case.
        EXPECT_LE(std::count(listeners.begin(), listeners.end(), &subject), 1) << test.name;
    }
}

TEST_F(HubTest, NestedDeliveriesApplyChangesOnlyWhenTheOutermostEnds) {
    // a fires 2 from inside event 1; during the inner delivery c is added and b removed.
    a.Listen(1, [&] { hub.Fire(2, false); });
    a.Listen(2, [&] {
        EXPECT_TRUE(hub.IsDelivering());
        hub.AddListener(&c);
        hub.RemoveListener(&b);
    });
    b.Listen(2);
    b.Listen(1);
    c.Listen(1);
    hub.AddListener(&a);
    hub.AddListener(&b);
    hub.Fire(1, false);
    // The inner delivery did not apply its changes under the outer one: b had been removed
    // and gets nothing more of either event (no "b:2", no "b:1"), c nothing of the outer one.
    EXPECT_EQ(log, (Log{"a:1", "a:2"}));
    EXPECT_EQ(hub.Listeners(), (std::vector<gListener*>{&a, &c}));
    EXPECT_FALSE(hub.IsDelivering());
}

TEST_F(HubTest, ImmediateFireFromAQueuedDrainNests) {
    a.Listen(5, [&] {
        // An immediate event does not wait behind the queued ones: it is delivered before the
        // handler of event 5 goes on, so 6 follows each 5 in the log.
        hub.Fire(6, false);
        hub.AddListener(&b);
    });
    a.Listen(6);
    b.Listen(5);
    hub.AddListener(&a);
    hub.Fire(5, true);
    hub.Fire(5, true);
    hub.DispatchQueued();
    // b was added during the drain: it receives none of it.
    EXPECT_EQ(log, (Log{"a:5", "a:6", "a:5", "a:6"}));
    EXPECT_TRUE(hub.IsRegistered(&b));
}

TEST_F(HubTest, WrongClosureSignatureThrowsAndLeavesTheHubUsable) {
    // The closure takes no payload, so the cast to a signature with a string fails during
    // delivery.
    a.Subscribe(
        11, &log, +[](void*) {});  // event 11 carries a string
    hub.AddListener(&a);
    EXPECT_THROW(hub.FireString("refill_hint"), boost::bad_any_cast);
    // The exception must also end the delivery, because list changes are held back while one is
    // running and the removal below would not be applied.
    EXPECT_FALSE(hub.IsDelivering());
    hub.RemoveListener(&a);
    EXPECT_TRUE(hub.Listeners().empty());
}

TEST_F(HubTest, TypedDeliveriesPassTheirPayload) {
    struct Element {
        int row;
    };
    struct Sink : gListener {
        std::vector<std::string> texts;
        int row = -1;
        int tool = 0;
        size_t count = 0;
        std::string key;
        const ZCProperty* property = nullptr;

        // Takes the string by value, so each sink needs its own intact copy of the payload.
        void OnText(std::string text) { texts.push_back(text); }
        void OnElement(Element* element) { row = element->row; }
        void OnSelection(Element* element, int which) {
            row = element->row;
            tool = which;
        }
        void OnElements(const std::vector<Element*>* elements) { count = elements->size(); }
        void OnProperty(std::string k, const ZCProperty* p) {
            key = k;
            property = p;
        }
    };
    Sink first;
    Sink second;
    for (Sink* sink : {&first, &second}) {
        // The method is a template argument and the sink is the object it is called on, so each
        // sink receives into its own fields.
        sink->Subscribe<&Sink::OnText>(gBroadcaster::kEventString, sink);
        sink->Subscribe<&Sink::OnElement>(18, sink);
        sink->Subscribe<&Sink::OnSelection>(12, sink);
        sink->Subscribe<&Sink::OnElements>(20, sink);
        sink->Subscribe<&Sink::OnProperty>(gBroadcaster::kEventPropertyChanged, sink);
        hub.AddListener(sink);
    }
    // Each listener gets the whole text: none is handed what an earlier one was moved.
    hub.FireString("secondchance");
    EXPECT_EQ(first.texts, (std::vector<std::string>{"secondchance"}));
    EXPECT_EQ(second.texts, (std::vector<std::string>{"secondchance"}));

    Element cell{4};
    hub.FireElement(18, &cell);
    EXPECT_EQ(second.row, 4);
    Element other{9};
    // Events 18 and 12 both write row, so the 9 shows that the selection replaced the 4 from
    // before.
    hub.FireSelection(12, &other, 101);
    EXPECT_EQ(first.row, 9);
    EXPECT_EQ(first.tool, 101);
    const std::vector<Element*> cells{&cell, &other};
    hub.FireElements(20, &cells);
    EXPECT_EQ(second.count, 2u);
    ZCProperty value;
    hub.FirePropertyChanged("coins", &value);
    EXPECT_EQ(first.key, "coins");
    EXPECT_EQ(second.key, "coins");
    // The property arrives as the same pointer, not as a copy.
    EXPECT_EQ(second.property, &value);
}

}  // namespace
}  // namespace ZAR
