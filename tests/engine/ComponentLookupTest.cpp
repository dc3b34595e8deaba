// An object's GetComponent answer follows its components as they come and
// go, however often it was asked before.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Object;
using engine::World;

struct Shape : Component {};
struct Square : Shape {};
struct Circle : Shape {};
struct Other : Component {};

// A mixin that is not a component, as a render pose source is.
struct Tagged {
    virtual ~Tagged() = default;
};
// Tagged is a second base here, so a Tagged pointer to this object does not hold the same address
// as its Component pointer.
struct TaggedCircle : Circle, Tagged {};

struct Step {
    const char* what;
    std::function<void(World&, Object&)> act;
    // What the lookups answer after the step: the component's index among
    // the object's components (-1: none).
    int shape, square, circle, tagged;
};

// Compares bare addresses, which works for Shape, Square and Circle because each derives singly
// from Component and the upcast keeps the address. A lookup that returned null matches no
// component and gives -1.
int IndexOf(const Object& o, const void* c) {
    for (std::size_t i = 0; i < o.components().size(); ++i)
        if (static_cast<const void*>(o.components()[i].get()) == c) return static_cast<int>(i);
    return -1;
}
// Casts each component to Tagged before comparing, since the addresses differ between the two
// bases. The cast is null for untagged components, so without the test on t a null lookup would
// match the first of them instead of giving -1.
int IndexOfTagged(const Object& o, const Tagged* t) {
    for (std::size_t i = 0; i < o.components().size(); ++i)
        if (dynamic_cast<const Tagged*>(o.components()[i].get()) == t && t) return static_cast<int>(i);
    return -1;
}

// Reads the component list directly instead of asking GetComponent, so the lookups under test play
// no part in choosing what to destroy. The count n starts at 0 and goes down only on a match, as
// the cast is tested first.
template <class T>
T* Nth(Object& o, int n) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && n-- == 0) return t;
    return nullptr;
}

TEST(ComponentLookup, FollowsComponentsAddedDestroyedAndFreed) {
    // Each step's lookups are asked twice (the second answer is the kept one).
    const std::vector<Step> steps = {
        {"nothing yet", [](World&, Object&) {}, -1, -1, -1, -1},
        {"another kind added", [](World&, Object& o) { o.AddComponent<Other>(); }, -1, -1, -1, -1},
        {"a square added", [](World&, Object& o) { o.AddComponent<Square>(); }, 1, 1, -1, -1},
        {"a tagged circle added", [](World&, Object& o) { o.AddComponent<TaggedCircle>(); }, 1, 1, 2, 2},
        {"the square marked for destruction",
         [](World& w, Object& o) { w.Destroy(Nth<Square>(o, 0)); }, 2, -1, 2, 2},
        {"the frame ends and frees it", [](World& w, Object&) { w.RunFrame(1.0 / 60); }, 1, -1, 1, 1},
        {"a second square added after it", [](World&, Object& o) { o.AddComponent<Square>(); }, 1, 2, 1, 1},
        {"the circle destroyed now", [](World& w, Object& o) {
             // The list is Other, TaggedCircle, Square before this. Once the circle is freed the
             // square moves from index 2 to 1, and it answers for Shape as well.
             w.Destroy(Nth<TaggedCircle>(o, 0));
             w.RunFrame(1.0 / 60);
         }, 1, 1, -1, -1},
    };
    World world;
    Object* o = world.CreateObject("holder");
    // All steps act on the same object, so an answer kept from one step is there to go stale in
    // the next. Marking the square, for example, leaves it in the list at index 1, yet Shape must
    // move on to the circle at 2; after the frame the circle itself slides to 1.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(world, *o);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(IndexOf(*o, o->GetComponent<Shape>()), s.shape);
            EXPECT_EQ(IndexOf(*o, o->GetComponent<Square>()), s.square);
            EXPECT_EQ(IndexOf(*o, o->GetComponent<Circle>()), s.circle);
            EXPECT_EQ(IndexOfTagged(*o, o->GetComponent<Tagged>()), s.tagged);
        }
    }
}

TEST(ComponentLookup, AnObjectMarkedForDestructionAnswersNothing) {
    World world;
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    parent->AddComponent<Square>();
    child->AddComponent<Circle>();
    // Asked before the destruction so that there are earlier answers to outlive it, and asserted
    // because the null checks below would prove nothing if these lookups had never succeeded.
    ASSERT_NE(child->GetComponentInParent<Square>(), nullptr);
    ASSERT_NE(child->GetComponent<Circle>(), nullptr);
    // No frame is run after this, so the child is still there to be asked; its mark comes from the
    // parent, not from a call of its own.
    world.Destroy(parent);
    EXPECT_EQ(child->GetComponent<Circle>(), nullptr) << "the whole subtree goes";
    EXPECT_EQ(child->GetComponentInParent<Square>(), nullptr);
}

}  // namespace
