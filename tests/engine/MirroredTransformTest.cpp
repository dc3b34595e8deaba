// A child under a parent that flips one axis: its world rotation, scale and
// position describe the same picture its points make, so drawing, bodies and
// shapes agree on where a turned child is.
#include "engine/render/Affine2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

struct Chain {
    const char* name;
    engine::Vec2 parentScale;
    float parentRotation;
    float childRotation;
    engine::Vec2 grandScale{1, 1};
};

const Chain kChains[] = {
    {"plain parent", {1, 1}, 20, 30},
    {"parent flipped in x", {-1, 1}, 0, 30},
    {"parent flipped in y and turned", {1, -1}, 40, -75},
    {"both axes flipped is a half turn", {-1, -1}, 10, 30},
    {"flipped and scaled evenly", {-2, 2}, 15, 100},
    {"flipped twice up the chain", {-1, 1}, 25, 60, {-1, 1}},
};

/// grand > parent > child, each placed and turned; returns the child.
engine::Object* Build(engine::World& world, const Chain& c) {
    auto* grand = world.CreateObject("grand");
    grand->SetLocalScale(c.grandScale);
    grand->SetLocalPosition({-3, 2});
    auto* parent = world.CreateObject("parent", grand);
    parent->SetLocalPosition({4, 1});
    parent->SetLocalRotation(c.parentRotation);
    parent->SetLocalScale(c.parentScale);
    auto* child = world.CreateObject("child", parent);
    child->SetLocalPosition({1.5f, -0.5f});
    child->SetLocalRotation(c.childRotation);
    return child;
}

TEST(MirroredTransform, WorldRotationAndScaleMapPointsAsTheChainDoes) {
    for (const auto& c : kChains) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Object* child = Build(world, c);
        const auto pose = engine::Affine2D::Pose(child->position(), child->rotation(), child->lossyScale());
        for (engine::Vec2 p : {engine::Vec2{1, 0}, engine::Vec2{0, 1}, engine::Vec2{0.7f, -2}}) {
            const engine::Vec2 want = child->TransformPoint(p);
            const engine::Vec2 got = pose.Apply(p);
            EXPECT_NEAR(got.x, want.x, 1e-4);
            EXPECT_NEAR(got.y, want.y, 1e-4);
        }
    }
}

TEST(MirroredTransform, PointsMappedTogetherAreTheBitsOfPointsMappedOneByOne) {
    for (const auto& c : kChains) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Object* child = Build(world, c);
        engine::Vec2 points[] = {{1, 0}, {0, 1}, {0.7f, -2}, {-13.3f, 0.1f}};
        engine::Vec2 want[4];
        for (int i = 0; i < 4; ++i) want[i] = child->TransformPoint(points[i]);
        child->TransformPoints(points, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i].x), std::bit_cast<std::uint32_t>(want[i].x)) << i;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i].y), std::bit_cast<std::uint32_t>(want[i].y)) << i;
        }
    }
}

TEST(MirroredTransform, SettingTheWorldRotationReadsBackUnderAFlippedParent) {
    for (const auto& c : kChains) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Object* child = Build(world, c);
        for (float want : {0.0f, 33.0f, -120.0f}) {
            child->SetRotation(want);
            EXPECT_NEAR(child->rotation(), want, 1e-4);
        }
    }
}

}  // namespace
