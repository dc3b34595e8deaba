// Named messages sent up the hierarchy: who hears them, in what order, and
// that nobody needs to be listening.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends messages up small object trees and checks both the count returned and who heard, in order.
// Each Listener that takes "OnHit" appends its name and the number sent to this shared list, then
// returns true to be counted. The list outlives a test, so it is cleared before a send whose
// receivers are compared.
std::vector<std::string> g_heard;

struct Listener : engine::Component {
    explicit Listener(std::string name, bool killParent = false) : name(std::move(name)), killParent(killParent) {}
    // The name is tested before the argument is read: any_cast throws unless the argument holds
    // exactly an int, so "OnHit" must be sent with one.
    bool OnMessage(std::string_view message, const std::any& arg) override {
        if (message != "OnHit") return false;
        g_heard.push_back(name + ":" + std::to_string(std::any_cast<int>(arg)));
        // Destroys the parent while the message is still climbing towards it. A listener on a root
        // object has no parent and skips this.
        if (killParent && gameObject().parent()) world().Destroy(gameObject().parent());
        return true;
    }
    std::string name;
    bool killParent;
};

// Overrides nothing, so the object carrying it adds nothing to the count, and the message must
// still pass on to the parent.
struct Deaf : engine::Component {};

TEST(Messages, SendMessageUpwardsReachesTheObjectThenEachAncestor) {
    engine::World world;
    auto* root = world.CreateObject("root");
    auto* mid = world.CreateObject("mid", root);
    auto* leaf = world.CreateObject("leaf", mid);
    root->AddComponent<Listener>("root");
    mid->AddComponent<Deaf>();
    leaf->AddComponent<Listener>("leaf-a");
    leaf->AddComponent<Listener>("leaf-b");
    auto* off = root->AddComponent<Listener>("root-disabled");
    off->SetEnabled(false);
    auto* sibling = world.CreateObject("sibling", root);
    // Shares the root with leaf's branch but is no ancestor of leaf, so it must stay silent.
    sibling->AddComponent<Listener>("sibling");

    g_heard.clear();
    // Two on leaf, in the order they were added, and one on root; the disabled one is not counted.
    EXPECT_EQ(leaf->SendMessageUpwards("OnHit", 5), 3);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"leaf-a:5", "leaf-b:5", "root:5"}));

    g_heard.clear();
    EXPECT_EQ(leaf->SendMessageUpwards("Unheard", 1), 0) << "no receiver is required";
    // The climb starts at the object called, so the listeners below it on leaf hear nothing.
    EXPECT_EQ(mid->SendMessageUpwards("OnHit", 2), 1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"root:2"}));
}

TEST(Messages, AnAncestorDestroyedOnTheWayNoLongerHears) {
    engine::World world;
    auto* root = world.CreateObject("root");
    auto* mid = world.CreateObject("mid", root);
    auto* leaf = world.CreateObject("leaf", mid);
    root->AddComponent<Listener>("root");
    mid->AddComponent<Listener>("mid", /*killParent=*/true);
    g_heard.clear();
    // mid's receiver destroys root (and so mid and leaf) at the end of the frame.
    EXPECT_EQ(leaf->SendMessageUpwards("OnHit", 1), 1);
    // Root is silent although it is still waiting to be removed: being marked is enough to stop
    // hearing.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"mid:1"}));
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(world.Find("root"), nullptr);
}

}  // namespace
