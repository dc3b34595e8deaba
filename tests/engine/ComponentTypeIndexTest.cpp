// Finding components by type through the world's index: the answer must stay
// what a scan of every object would give, in creation order, through adds,
// removals, destruction, activation and scene loads.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by all tests in the file and never reset, so serials keep rising from one test to the
// next. Just their order matters, not their values.
int g_made = 0;

class Numbered : public engine::Component {
public:
    // Set while the component is constructed, so a lower serial means made earlier, whichever
    // object holds it.
    int serial = ++g_made;
};
// Not a component, and mixed into both the Base and the Other branch, so a search for it has to
// gather from two otherwise unrelated kinds.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class Base : public Numbered {};
class Derived : public Base, public Tagged {};
class Other : public Numbered {};
class OtherTagged : public Other, public Tagged {};

// The answer of a scan over every live object, in the order the components were made.
template <class T>
std::vector<T*> Scan(engine::World& w, bool includeInactive) {
    std::vector<std::pair<int, T*>> found;
    for (engine::Object* o : w.AllObjects())
        for (T* c : o->GetComponents<T>()) {
            // T may be Tagged, which knows neither serial nor active state, so this casts across
            // to the Numbered side of the same object. The result is used unchecked: each
            // component added in these tests must derive from Numbered.
            auto* n = dynamic_cast<Numbered*>(c);
            if (includeInactive || n->isActiveAndEnabled()) found.emplace_back(n->serial, c);
        }
    // Walking object by object groups the results by holder. If o[0] gets a Derived after o[1] has
    // one, the walk meets the newer first; sorting by serial restores creation order. Serials are
    // unique, so there are no ties.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

template <class T>
void ExpectSameAsScan(engine::World& w) {
    // Both settings are compared as whole vectors, so a wrong order fails just as a missing
    // component does. The single find must then give the front of that list, or null when it is
    // empty.
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "inactive included" : "active only");
        EXPECT_EQ(w.FindObjectsOfType<T>(inactive), Scan<T>(w, inactive));
        auto all = Scan<T>(w, inactive);
        EXPECT_EQ(w.FindObjectOfType<T>(inactive), all.empty() ? nullptr : all.front());
    }
}

// OtherTagged has no check of its own but is seen through both Other and Tagged. The braces end
// each trace label before the next type is checked.
void ExpectEveryTypeSameAsScan(engine::World& w) {
    { SCOPED_TRACE("Base"); ExpectSameAsScan<Base>(w); }
    { SCOPED_TRACE("Derived"); ExpectSameAsScan<Derived>(w); }
    { SCOPED_TRACE("Other"); ExpectSameAsScan<Other>(w); }
    { SCOPED_TRACE("Tagged"); ExpectSameAsScan<Tagged>(w); }
}

using Objects = std::vector<engine::Object*>;
// The list is passed by reference because a step that destroys an object must also take its
// pointer out, or later steps would use a dangling one.
struct Step {
    const char* name;
    std::function<void(engine::World&, Objects&)> run;
};

TEST(ComponentTypeIndex, AnswersAsAScanWouldThroughEveryChange) {
    engine::World w;
    // Registering just stores the function; its Derived appears when a later step loads the scene,
    // giving the index a component that no step added directly.
    w.scenes().Register("one", [](engine::World& world) {
        world.CreateObject("in one")->AddComponent<Derived>();
    });
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(w.CreateObject("o" + std::to_string(i)));
    // Asked before anything exists: the index then has to follow every add.
    ExpectEveryTypeSameAsScan(w);
    const Step steps[] = {
        {"components on several objects",
         [](engine::World&, Objects& o) {
             o[0]->AddComponent<Base>();
             o[1]->AddComponent<Derived>();
             o[2]->AddComponent<OtherTagged>();
             o[3]->AddComponent<Other>();
         }},
        {"a later component on the first object comes after the others",
         [](engine::World&, Objects& o) { o[0]->AddComponent<Derived>(); }},
        {"a child of an object switched off",
         [](engine::World& w, Objects& o) {
             auto* child = w.CreateObject("child", o[1]);
             child->AddComponent<Base>();
             // Switching off the parent must drop two components from the active-only answers: its
             // own Derived and the child's Base, whose own object was never switched off.
             o[1]->SetActive(false);
         }},
        {"switched on again", [](engine::World&, Objects& o) { o[1]->SetActive(true); }},
        {"a component switched off",
         [](engine::World&, Objects& o) { o[2]->GetComponent<OtherTagged>()->SetEnabled(false); }},
        {"a component destroyed, waiting for the frame's end",
         [](engine::World& w, Objects& o) { w.Destroy(o[0]->GetComponent<Base>()); }},
        {"the frame ends", [](engine::World& w, Objects&) { w.RunFrame(1.0 / 60); }},
        {"an object destroyed at once",
         [](engine::World& w, Objects& o) {
             w.DestroyImmediate(o[3]);
             // Removing the entry leaves o[0] to o[2], and the indexes in later steps count on it.
             o.erase(o.begin() + 3);
         }},
        {"an object with a child destroyed at the frame's end",
         [](engine::World& w, Objects& o) {
             w.Destroy(o[1]);
             w.RunFrame(1.0 / 60);
             // The child was never in the list, so one entry goes. What was o[2] is now o[1].
             o.erase(o.begin() + 1);
         }},
        {"a scene loaded: only what is kept stays",
         [](engine::World& w, Objects& o) {
             // Has to come before the load, as this is the object the last step still uses.
             w.DontDestroyOnLoad(o[0]);
             w.scenes().LoadScene("one");
             w.RunFrame(1.0 / 60);
             // Drops the other remaining pointer, whose object was not marked to be kept through
             // the load.
             o.resize(1);
         }},
        {"new components after the load", [](engine::World&, Objects& o) { o[0]->AddComponent<OtherTagged>(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Steps build on one another in the same world, so their order cannot be changed freely:
        // each relies on the objects and indexes the earlier ones left.
        step.run(w, objects);
        ExpectEveryTypeSameAsScan(w);
    }
}

TEST(ComponentTypeIndex, ATypeFirstAskedForLateFollowsLaterChangesOfTypesAlreadyMet) {
    // Each type below is asked for only after components of every kind
    // exist and have come and gone; later adds, switches and removals of
    // those same kinds must still reach it.
    engine::World w;
    auto* a = w.CreateObject("a");
    auto* b = w.CreateObject("b");
    a->AddComponent<Derived>();
    b->AddComponent<OtherTagged>();
    a->AddComponent<Other>();
    { SCOPED_TRACE("Other first"); ExpectSameAsScan<Other>(w); }
    b->AddComponent<Derived>();
    // Marked but not yet freed: no frame runs until the fifth change, so Base is first asked for
    // while one Derived is on its way out and another is live.
    w.Destroy(a->GetComponent<Derived>());
    { SCOPED_TRACE("Base asked late"); ExpectSameAsScan<Base>(w); }
    // Order matters here too. The switches need b's Derived, so b is destroyed after them, and the
    // last change uses a new object. Switching back on also relies on GetComponent still finding a
    // disabled component.
    const std::function<void()> changes[] = {
        [&] { a->AddComponent<Derived>(); },
        [&] { b->AddComponent<OtherTagged>(); },
        [&] { b->GetComponent<Derived>()->SetEnabled(false); },
        [&] { b->GetComponent<Derived>()->SetEnabled(true); },
        [&] { w.RunFrame(1.0 / 60); },
        [&] { w.DestroyImmediate(b); },
        [&] { w.CreateObject("c")->AddComponent<OtherTagged>(); },
    };
    int step = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE("change " + std::to_string(++step));
        change();
        // Tagged is first asked for after the second change and Derived after the fourth. Asking
        // sooner would defeat the test, so the repeated checks below are held back by the same
        // step numbers.
        if (step == 2) { SCOPED_TRACE("Tagged asked late"); ExpectSameAsScan<Tagged>(w); }
        if (step == 4) { SCOPED_TRACE("Derived asked late"); ExpectSameAsScan<Derived>(w); }
        ExpectSameAsScan<Base>(w);
        ExpectSameAsScan<Other>(w);
        if (step >= 2) ExpectSameAsScan<Tagged>(w);
        if (step >= 4) ExpectSameAsScan<Derived>(w);
    }
}

TEST(ComponentTypeIndex, AsAnswersLikeDynamicCast) {
    engine::World w;
    auto* o = w.CreateObject("o");
    // One component of each kind gives both outcomes for each target type: a plain Base, for
    // instance, must come back as Base but give null for Tagged and Other.
    engine::Component* parts[] = {o->AddComponent<Base>(), o->AddComponent<Derived>(), o->AddComponent<OtherTagged>(),
                                  o->AddComponent<Other>()};
    for (engine::Component* c : parts) {
        EXPECT_EQ(w.As<Base>(c), dynamic_cast<Base*>(c));
        // The hardest of the three, since Tagged is not derived from Component: the answer must be
        // the address of the Tagged part, not the component's own.
        EXPECT_EQ(w.As<Tagged>(c), dynamic_cast<Tagged*>(c));
        EXPECT_EQ(w.As<Other>(c), dynamic_cast<Other*>(c));
    }
}

}  // namespace
