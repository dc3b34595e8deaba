// An object's place in the active hierarchy is remembered between changes:
// it must follow every switch and move of the object and of its ancestors.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Tree {
    engine::World w;
    engine::Object* root = w.CreateObject("root");
    engine::Object* mid = w.CreateObject("mid", root);
    engine::Object* leaf = w.CreateObject("leaf", mid);
    engine::Object* other = w.CreateObject("other");
};

struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    bool leafActive;
};

TEST(ActiveInHierarchy, FollowsEveryChangeAboveTheObject) {
    const Case cases[] = {
        {"nothing switched off", [](Tree&) {}, true},
        {"the root switched off", [](Tree& t) { t.root->SetActive(false); }, false},
        {"the root off and on again", [](Tree& t) { t.root->SetActive(false); t.root->SetActive(true); }, true},
        {"the middle switched off", [](Tree& t) { t.mid->SetActive(false); }, false},
        {"moved under a switched-off object", [](Tree& t) {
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
             t.w.DestroyImmediate(t.root);
             t.leaf = t.other;
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        // Asked first, so a remembered answer is there to go stale.
        ASSERT_TRUE(t.leaf->activeInHierarchy());
        c.change(t);
        EXPECT_EQ(t.leaf->activeInHierarchy(), c.leafActive);
    }
}

}  // namespace
