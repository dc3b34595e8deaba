// A remembered single-instance lookup: it asks again exactly when the answer
// may have changed, and never answers with what is gone.
#include "engine/scene/InstanceCache.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Manager : public engine::Component {};
// Added to show that a component of another type does not make the cache ask again.
class Unrelated : public engine::Component {};

// Wraps the cache with a counter, so a test sees both the answer and whether the world was really
// searched.
struct Lookup {
    engine::InstanceCache<Manager> cache;
    int asked = 0;
    Manager* operator()() {
        // The function runs only when the cache cannot answer from memory; the cache supplies the
        // world, so the caller never names one.
        return cache.Get([this](engine::World& w) {
            ++asked;
            return w.FindObjectOfType<Manager>();
        });
    }
};

// Three lookups that miss cost one search, even with an unrelated component added and a frame run
// in between. Adding a Manager leads to the second search, and the hit is then remembered too.
TEST(InstanceCache, AMissIsRememberedUntilAManagerIsAdded) {
    engine::World w;
    Lookup find;
    EXPECT_EQ(find(), nullptr);
    EXPECT_EQ(find(), nullptr);
    w.CreateObject("x")->AddComponent<Unrelated>();
    w.RunFrame(1.0 / 60);
    EXPECT_EQ(find(), nullptr);
    EXPECT_EQ(find.asked, 1) << "nothing of the type came, so nothing is asked again";
    auto* m = w.CreateObject("race")->AddComponent<Manager>();
    EXPECT_EQ(find(), m);
    EXPECT_EQ(find(), m);
    EXPECT_EQ(find.asked, 2);
}

struct Change {
    const char* name;
    std::function<void(engine::World&)> before;       // the world when the miss is remembered
    std::function<Manager*(engine::World&)> change;  // returns the manager now to be found
};

// Only the scene row adds a Manager after the miss. The first two switch on one that was there all
// along, so watching for added components alone would leave the cache answering null.
TEST(InstanceCache, AsksAgainWhenTheAnswerMayHaveChanged) {
    const Change changes[] = {
        {"an inactive manager's object switched on",
         [](engine::World& w) {
             auto* o = w.CreateObject("race");
             o->AddComponent<Manager>();
             o->SetActive(false);
         },
         [](engine::World& w) {
             // The world holds just the one object made by the first step, so the front is the
             // right one.
             engine::Object* o = w.AllObjects().front();
             o->SetActive(true);
             return o->GetComponent<Manager>();
         }},
        {"a disabled manager switched on",
         [](engine::World& w) { w.CreateObject("race")->AddComponent<Manager>()->SetEnabled(false); },
         [](engine::World& w) {
             auto* m = w.AllObjects().front()->GetComponent<Manager>();
             m->SetEnabled(true);
             return m;
         }},
        {"a scene loaded with a manager in it",
         [](engine::World& w) {
             w.scenes().Register("race", [](engine::World& world) {
                 world.CreateObject("manager")->AddComponent<Manager>();
             });
         },
         [](engine::World& w) {
             w.scenes().LoadScene("race");
             // The scene is built while a frame runs, so the manager is looked for only
             // afterwards.
             w.RunFrame(1.0 / 60);
             return w.FindObjectOfType<Manager>();
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        engine::World w;
        c.before(w);
        Lookup find;
        ASSERT_EQ(find(), nullptr);
        // The second call makes sure that the miss is being remembered before the change is made.
        ASSERT_EQ(find(), nullptr);
        Manager* expected = c.change(w);
        // A null here would equal a stale miss and let the next check pass for nothing.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(find(), expected);
    }
}

TEST(InstanceCache, AManagerThatDiedIsNotTheAnswer) {
    engine::World w;
    Lookup find;
    auto* first = w.CreateObject("first")->AddComponent<Manager>();
    ASSERT_EQ(find(), first);
    // No frame runs before the next lookup, so the cache has to notice the death itself and must
    // not return the dangling pointer.
    w.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(find(), nullptr);
    auto* second = w.CreateObject("second")->AddComponent<Manager>();
    EXPECT_EQ(find(), second);
}

// The cache outlives its first world. The second may even sit at the same address, so a remembered
// miss must not be kept on the strength of the pointer alone.
TEST(InstanceCache, ANewWorldIsAskedAfresh) {
    Lookup find;
    {
        engine::World w;
        EXPECT_EQ(find(), nullptr);
    }
    engine::World w;
    auto* m = w.CreateObject("m")->AddComponent<Manager>();
    EXPECT_EQ(find(), m);
}

}  // namespace
