// Handles answer "gone" once their target dies, and never resolve to a newcomer
// that reused the slot.
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

struct Marker : engine::Component {};

TEST(Handle, GoesInvalidWhenItsObjectOrComponentDies) {
    engine::World world;
    auto* obj = world.CreateObject("o");
    auto* comp = obj->AddComponent<Marker>();
    engine::Handle<engine::Object> ho(obj);
    engine::Handle<Marker> hc(comp);
    engine::Handle<engine::Component> hbase = hc;
    EXPECT_EQ(ho.Get(), obj);
    EXPECT_EQ(hbase.Get(), comp);
    world.Destroy(comp);
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(ho.Alive());
    EXPECT_FALSE(hc.Alive());
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    world.DestroyImmediate(obj);
    EXPECT_FALSE(ho.Alive());
}

TEST(Handle, ReusedSlotDoesNotResurrectAnOldHandle) {
    engine::World world;
    engine::Handle<engine::Object> old(world.CreateObject("a"));
    world.DestroyImmediate(old.Get());
    // Many new objects: one of them takes the freed slot.
    for (int i = 0; i < 10; ++i) world.CreateObject("b");
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(engine::Handle<engine::Object>().Alive());
}

}  // namespace
