/*
 * Tests Event with handlers that are component members and with plain lambdas. Listener subscribes
 * when activated and unsubscribes when deactivated, so the tests steer subscriptions through the
 * object's active state or by calling the event directly. They cover changes made while a raise is
 * under way, subscribers that have been destroyed, raises from inside a handler and subscribing
 * from several threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Event.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

class Listener : public Component {
public:
    Event<int>* event = nullptr;
    std::vector<int> got;
    bool unsubscribeOnRaise = false;
    // A null event means no subscription at all, which lets a test add a Listener that must hear
    // nothing.
    void onActivate() override {
        if (event) event->subscribe(this, &Listener::Handle);
    }
    void onDeactivate() override {
        if (event) event->unsubscribe(this, &Listener::Handle);
    }
    void Handle(int v) {
        got.push_back(v);
        if (unsubscribeOnRaise) event->unsubscribe(this, &Listener::Handle);
    }
    // Stores the negated value, so the list shows which of the two handlers was called.
    void Other(int v) { got.push_back(-v); }
};

struct EventTest : ::testing::Test {
    Log log;
    sc::Run run{log};
    Event<int> event;
    Listener& make(const char* name) {
        SceneObject& o = run.world().createObject(name);
        // The object is inactive while the component is added, so onActivate cannot run before
        // event is set. Switching it on afterwards does the subscribing.
        o.setActive(false);
        auto& l = o.addComponent<Listener>();
        l.event = &event;
        o.setActive(true);
        return l;
    }
};

TEST_F(EventTest, UnsubscribeDuringRaiseStillDeliversThisRaiseOnly) {
    Listener& a = make("A");
    Listener& b = make("B");
    a.unsubscribeOnRaise = true;
    // A hears 1 and drops out during that call; B, after it, must still hear 1. The second raise
    // reaches B alone.
    event.raise(1);
    event.raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, HandlerIdentityIsComponentPlusMember) {
    Listener& a = make("A");
    event.subscribe(&a, &Listener::Other);
    // Removes the subscription made on activation and leaves the one to Other, though both belong
    // to the same component. Raising 3 therefore gives only -3.
    event.unsubscribe(&a, &Listener::Handle);
    event.raise(3);
    EXPECT_EQ(a.got, (std::vector<int>{-3}));
}

// A destroyed component's handler is skipped, the live ones after it still hear the
// raise, and a new component in the freed slot is not taken for the dead one.
TEST_F(EventTest, DeadHandlersAreSkipped) {
    Listener& a = make("A");
    Listener& b = make("B");
    a.event = nullptr; // keeps its subscription when destroyed
    // Copied before the destruction, since the component must not be touched after the frame.
    const Handle<World> deadSlot = a.slotId();
    run.world().destroy(a.object());
    run.frame();
    // The dead subscription is still counted; it is passed over at the raise, not removed at the
    // destruction.
    EXPECT_EQ(event.subscriberCount(), 2u);

    SceneObject& o = run.world().createObject("C");
    Listener& c = o.addComponent<Listener>(); // not subscribed
    EXPECT_EQ(c.slotId().index, deadSlot.index) << "the freed slot is used again";
    // The index is the same, so the generation is all that tells the new component from the dead
    // one.
    EXPECT_NE(c.slotId().generation, deadSlot.generation);
    event.raise(4);
    EXPECT_TRUE(c.got.empty()) << "the dead subscription does not reach the slot's new tenant";
    EXPECT_EQ(b.got, (std::vector<int>{4}));
}

TEST_F(EventTest, ReRaiseFromHandlerSettles) {
    int depth = 0;
    event.subscribe([&](int v) {
        ++depth;
        // Each call raises a value one lower until 0 ends the chain: 3, 2, 1, 0 make four calls.
        if (v > 0) event.raise(v - 1);
    });
    event.raise(3);
    EXPECT_EQ(depth, 4);
}

TEST_F(EventTest, ConcurrentSubscriptionLosesNothing) {
    std::vector<std::thread> threads;
    std::atomic<int> calls{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) event.subscribe([&](int) { calls++; });
        });
    // The threads must be finished before counting and raising: 4 threads with 200 subscriptions
    // each make 800.
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.subscriberCount(), 800u);
    event.raise(0);
    EXPECT_EQ(calls.load(), 800);
}

} // namespace
