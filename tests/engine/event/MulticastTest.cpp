// The one multicast event of the engine: order, changes made while it is
// raised, owners that die, and a raise from inside a raise.
#include "engine/event/Multicast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Event = engine::Multicast<int>;

// Exercises Multicast by having handlers write down their calls and comparing the record with the
// promised order. Handlers are added to an event and run by Invoke. Some of them change the event
// or raise it again while it is being raised, and one belongs to an Owner that is destroyed
// between two raises.
class Owner : public engine::Tracked {};

TEST(Multicast, HandlersRunInTheOrderTheyWereAddedWithTheArguments) {
    Event e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(7);
    e.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a8", "b8"}));
}

TEST(Multicast, ChangesMadeWhileRaisedApplyAsPromised) {
    struct Case {
        const char* name;
        // What the handlers do when raised, and the calls of `raises` raises.
        std::function<void(Event&, std::vector<int>& ids, std::vector<std::string>& calls)> setUp;
        std::vector<std::string> calls;
        int raises = 2;
    };
    const Case cases[] = {
        {"a handler removes itself: called once",
         [](Event& e, std::vector<int>& ids, std::vector<std::string>& calls) {
             // The handler's id is known only once Add has returned, so it is looked up in ids at
             // the time of the call. The first raise gives "a", "b" and the second only "b".
             ids.push_back(e.Add([&e, &ids, &calls](int) { calls.push_back("a"); e.Remove(ids[0]); }));
             e.Add([&calls](int) { calls.push_back("b"); });
         },
         {"a", "b", "b"}},
        {"a handler removes the next one: it is not called",
         [](Event& e, std::vector<int>& ids, std::vector<std::string>& calls) {
             // ids[0] is filled by the next Add, before anything is raised. The second raise
             // removes the same id again, which does nothing.
             e.Add([&e, &ids, &calls](int) { calls.push_back("a"); e.Remove(ids[0]); });
             ids.push_back(e.Add([&calls](int) { calls.push_back("b"); }));
         },
         {"a", "a"}},
        {"a handler adds one: it waits for the next raise",
         [](Event& e, std::vector<int>&, std::vector<std::string>& calls) {
             // Shared, because setUp has returned by the time the handler runs. The flag lets only
             // the first raise add a handler.
             auto added = std::make_shared<bool>(false);
             e.Add([&e, &calls, added](int) {
                 calls.push_back("a");
                 if (*added) return;
                 *added = true;
                 e.Add([&calls](int) { calls.push_back("new"); });
             });
         },
         {"a", "a", "new"}},
        {"a handler clears the event: nobody after it is called",
         [](Event& e, std::vector<int>&, std::vector<std::string>& calls) {
             // The second raise finds no handlers at all, so the two raises together record a
             // single "a".
             e.Add([&e, &calls](int) { calls.push_back("a"); e.Clear(); });
             e.Add([&calls](int) { calls.push_back("b"); });
         },
         {"a"}},
        {"a raise inside a raise calls everyone once more, then the outer one goes on",
         [](Event& e, std::vector<int>&, std::vector<std::string>& calls) {
             // The argument tells the raises apart and stops the recursion: only depth 0 raises
             // again. a0 starts the inner raise, which runs a1 and b1 to the end, and then the
             // outer one goes on with b0.
             e.Add([&e, &calls](int depth) {
                 calls.push_back("a" + std::to_string(depth));
                 if (depth == 0) e.Invoke(1);
             });
             e.Add([&calls](int depth) { calls.push_back("b" + std::to_string(depth)); });
         },
         {"a0", "a1", "b1", "b0"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event e;
        std::vector<int> ids;
        std::vector<std::string> calls;
        c.setUp(e, ids, calls);
        for (int i = 0; i < c.raises; ++i) e.Invoke(0);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(Multicast, AHandlerOfADeadOwnerIsDropped) {
    Event e;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    e.Add(owner.get(), [&](int) { ++calls; });
    // Adding 1 for one handler and 10 for the other shows in the total which of them ran: 11 is
    // both, and 21 is the second alone after that.
    e.Add([&](int) { calls += 10; });
    e.Invoke(0);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(e.Count(), 2u);
    owner.reset();
    // The dead owner's handler is no longer counted, even before the next raise.
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke(0);
    EXPECT_EQ(calls, 21);
}

TEST(Multicast, TheWidgetAndServiceNamesAreTheSameEvent) {
    Event e;
    int calls = 0;
    // The two sets of names are mixed on purpose: Raise(2) adds 2, and after RemoveListener an
    // Invoke(5) must add nothing.
    auto id = e.AddListener([&](int v) { calls += v; });
    e.Raise(2);
    EXPECT_EQ(e.listenerCount(), 1u);
    e.RemoveListener(id);
    e.Invoke(5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(e.HasSubscribers());
}

}  // namespace
