// The event bus: order, payload, removal by identity, empty entries, a
// listener changing the chain during a post, and a second bus.
#include "core/events/EventDispatcher.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using Ornis::EventCallback;
using Ornis::EventDispatcher;
using Ornis::EventID;

// Exercises the event bus with components that write each call to one shared log, so the log's
// order is the order of the calls. A callback is an owner together with one of its methods, and a
// post hands its payload to the callbacks registered for that event. A listener can also remove
// itself or add another while it is being called, which changes the chain in the middle of a post.
struct Listener : engine::Component {
    void OnEvent(const std::any& payload) {
        // The cast throws unless the payload is an int, so the tests post plain ints. Logging
        // comes before the chain changes, so a listener that removes itself still records this
        // call.
        log->push_back(name + ":" + std::to_string(std::any_cast<int>(payload)));
        if (removeSelfOnCall)
            EventDispatcher::Instance().RemoveListener(EventID::RocketCheckerEvent, EventCallback::Of(this, &Listener::OnEvent));
        if (addOther)
            EventDispatcher::Instance().RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(addOther, &Listener::OnEvent));
    }
    void Other(const std::any&) { log->push_back(name + ":other"); }
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool removeSelfOnCall = false;
    Listener* addOther = nullptr;
};

struct BusTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> log;
    Listener* Make(const std::string& name) {
        auto* l = world.CreateObject(name)->AddComponent<Listener>();
        l->log = &log;
        l->name = name;
        return l;
    }
};

TEST_F(BusTest, PostWithoutListenersDoesNothing) {
    EventDispatcher::Instance().PostEvent(EventID::RocketCheckerEvent, 1);
    // Posting to an event nobody listens to must not create an entry for it.
    EXPECT_FALSE(EventDispatcher::Instance().HasEntry(EventID::RocketCheckerEvent));
}

TEST_F(BusTest, ListenersAreCalledInOrderWithThePayload) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(b, &Listener::OnEvent));
    // The same callback registered twice is kept twice, so "a" is called again after "b".
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    bus.PostEvent(EventID::RocketCheckerEvent, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
}

// Each Of() call builds a new callback, so removal has to match by owner and method. Removing the
// last one leaves an empty entry, which the next post drops; registering afterwards starts a new
// one.
TEST_F(BusTest, FreshCallbackRemovesTheRegisteredOneAndTheEmptyEntryGoesOnPost) {
    auto* a = Make("a");
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    // Another operation of the same owner is a different callback.
    bus.RemoveListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::Other));
    bus.RemoveListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    EXPECT_TRUE(bus.HasEntry(EventID::RocketCheckerEvent));
    bus.PostEvent(EventID::RocketCheckerEvent, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(bus.HasEntry(EventID::RocketCheckerEvent));
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    bus.PostEvent(EventID::RocketCheckerEvent, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST_F(BusTest, ChangingTheChainDuringAPostDoesNotBreakIt) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    a->removeSelfOnCall = true;
    a->addOther = c;
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(b, &Listener::OnEvent));
    // The post keeps to the chain it started with, a then b. During it "a" removes itself and adds
    // "c", so "b" is still called and "c" waits for the second post, which logs b:2, c:2.
    bus.PostEvent(EventID::RocketCheckerEvent, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    log.clear();
    bus.PostEvent(EventID::RocketCheckerEvent, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "c:2"}));
}

TEST_F(BusTest, DeadOwnerIsSkipped) {
    auto* a = Make("a");
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    // The owner goes without removing its callback, so the bus itself has to notice. The pointer
    // "a" must not be used after this.
    world.DestroyImmediate(&a->gameObject());
    bus.PostEvent(EventID::RocketCheckerEvent, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(BusTest, SecondBusDestroysItselfAndTheFirstKeepsWorking) {
    auto* a = Make("a");
    auto& first = EventDispatcher::Instance();
    first.RegisterListener(EventID::RocketCheckerEvent, EventCallback::Of(a, &Listener::OnEvent));
    auto* second = world.CreateObject("second bus");
    second->AddComponent<EventDispatcher>();
    // The handle tells whether the object still lives, which the raw pointer cannot once it is
    // destroyed.
    engine::Handle<engine::Object> h(second);
    // The extra bus needs a frame to remove itself.
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(h.Alive());
    EXPECT_EQ(&EventDispatcher::Instance(), &first);
    EXPECT_TRUE(first.gameObject().persistent());
    first.PostEvent(EventID::RocketCheckerEvent, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5"}));
}

}  // namespace
