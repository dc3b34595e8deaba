// An object's place in the active hierarchy is remembered between changes:
// it must follow every switch and move of the object and of its ancestors.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Applies one change to a fresh tree of four objects and compares the leaf's answer with the one
// expected. Root, middle and leaf form a chain, and the other object is a second root to move
// things under. An object is active in the hierarchy only while its own flag and those of all its
// ancestors are on.
struct Tree {
    // Comes first because members are initialised in order and the objects below are made from it.
    engine::World w;
    engine::Object* root = w.CreateObject("root");
    engine::Object* mid = w.CreateObject("mid", root);
    engine::Object* leaf = w.CreateObject("leaf", mid);
    engine::Object* other = w.CreateObject("other");
};

struct Case {
    // Names the case in a failure's trace.
    const char* name;
    std::function<void(Tree&)> change;
    // The answer expected of whatever the tree's leaf points to after the change.
    bool leafActive;
};

TEST(ActiveInHierarchy, FollowsEveryChangeAboveTheObject) {
    const Case cases[] = {
        {"nothing switched off", [](Tree&) {}, true},
        {"the root switched off", [](Tree& t) { t.root->SetActive(false); }, false},
        {"the root off and on again", [](Tree& t) { t.root->SetActive(false); t.root->SetActive(true); }, true},
        {"the middle switched off", [](Tree& t) { t.mid->SetActive(false); }, false},
        {"moved under a switched-off object", [](Tree& t) {
             // The leaf's own flag is not touched: the move alone has to change its answer.
             t.other->SetActive(false);
             t.leaf->SetParent(t.other);
         }, false},
        {"moved out from under a switched-off middle", [](Tree& t) {
             t.mid->SetActive(false);
             t.leaf->SetParent(t.other);
         }, true},
        {"made a root while its parent is off", [](Tree& t) {
             t.mid->SetActive(false);
             t.leaf->SetParent(nullptr);
         }, true},
        {"a switched-off parent destroyed at once", [](Tree& t) {
             t.root->SetActive(false);
             // The leaf goes with its root, so the pointer is set to the surviving object, which
             // must still be active.
             t.w.DestroyImmediate(t.root);
             t.leaf = t.other;
         }, true},
        {"the root back on while the leaf's own flag is off", [](Tree& t) {
             // Switching the root back on must not override the leaf's own flag.
             t.leaf->SetActive(false);
             t.root->SetActive(false);
             t.root->SetActive(true);
         }, false},
        {"the leaf back on while the middle is off", [](Tree& t) {
             t.mid->SetActive(false);
             t.leaf->SetActive(false);
             t.leaf->SetActive(true);
         }, false},
        {"the middle back on while the root is off", [](Tree& t) {
             t.mid->SetActive(false);
             t.root->SetActive(false);
             t.mid->SetActive(true);
         }, false},
        {"the middle and root off, then both on again", [](Tree& t) {
             t.mid->SetActive(false);
             t.root->SetActive(false);
             // One ancestor is still off at this point; only the next line makes the leaf active.
             t.mid->SetActive(true);
             t.root->SetActive(true);
         }, true},
        {"its parent moved under a switched-off object", [](Tree& t) {
             t.other->SetActive(false);
             t.mid->SetParent(t.other);
         }, false},
        {"its parent moved away from a switched-off root", [](Tree& t) {
             t.root->SetActive(false);
             t.mid->SetParent(t.other);
         }, true},
        {"the root switched off once its destruction is asked for", [](Tree& t) {
             // Destroy leaves the objects in place for now, so the switch must still reach the
             // leaf.
             t.w.Destroy(t.root);
             t.root->SetActive(false);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no change carries over.
        Tree t;
        // Asked first, so a remembered answer is there to go stale.
        ASSERT_TRUE(t.leaf->activeInHierarchy());
        c.change(t);
        EXPECT_EQ(t.leaf->activeInHierarchy(), c.leafActive);
    }
}

}  // namespace
