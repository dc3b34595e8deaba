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

// Places a child under a parent and a grandparent that may flip an axis, and checks that world
// rotation, scale and position agree with where the chain puts points. Each test builds a fresh
// world for each row of kChains. World values are compared within a small tolerance, while results
// that must come from the same arithmetic are compared bit for bit. UndoChain works out the
// expected local position separately, one object at a time.
struct Chain {
    const char* name;
    engine::Vec2 parentScale;
    float parentRotation;
    float childRotation;
    engine::Vec2 grandScale{1, 1};
};

// Each scale has the same size on both axes. Uneven sizes would skew a turned child, and no
// rotation and scale can describe a skew. In the last row the two flips cancel but reverse the
// turn between them: flip, turn by 25, flip is a turn by -25.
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
    // Offsets away from zero let a flip or turn higher up move the child too, so a wrong position
    // shows.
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
        // A flip after a turn by 30 equals a turn by -30 after the flip, so adding up the angles
        // of the chain is not enough. The pose rebuilt from the three world values must still land
        // points where the chain does.
        const auto pose = engine::Affine2D::Pose(child->position(), child->rotation(), child->lossyScale());
        // The first two points test one axis each, so a wrong sign on either shows; the third
        // mixes both.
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
        // Taken first, because TransformPoints overwrites the points in place.
        for (int i = 0; i < 4; ++i) want[i] = child->TransformPoint(points[i]);
        child->TransformPoints(points, 4);
        for (int i = 0; i < 4; ++i) {
            // Comparing bits also tells 0 from -0, which == treats as equal.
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
            // The angle itself must come back, not just the same direction: -120 may not read as
            // 240.
            EXPECT_NEAR(child->rotation(), want, 1e-4);
        }
    }
}

/// The world point's place in `o`'s frame, as the chain's steps undo it one
/// by one from the top (each turn's cosine and sine taken afresh).
engine::Vec2 UndoChain(const engine::Object& o, engine::Vec2 world) {
    // Goes up to the top first, so each object receives the point already in its parent's frame.
    engine::Vec2 p = o.parent() ? UndoChain(*o.parent(), world) : world;
    // Points are scaled, turned, then moved, so undoing starts with the move. In the plain chain
    // with the parent's turn at 0, (2, 3) becomes (5, 1) in grand and (1, 0) in parent.
    p = engine::Rotate(p - o.localPosition(), -o.localRotation());
    const engine::Vec2 s = o.localScale();
    // An axis scaled to zero cannot be undone; it is left undivided, which avoids an infinity or
    // NaN.
    return {s.x != 0 ? p.x / s.x : p.x, s.y != 0 ? p.y / s.y : p.y};
}

TEST(MirroredTransform, SettingTheWorldPositionFollowsEveryTurnOfTheParents) {
    for (const auto& c : kChains) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Object* child = Build(world, c);
        engine::Object* parent = child->parent();
        // Turns back and forth, through both zeros, between writes.
        for (float turn : {c.parentRotation, 75.0f, 0.0f, -0.0f, -190.5f, 75.0f, c.parentRotation}) {
            // 0.0f and -0.0f compare equal, yet their sines differ in sign, which can reach the
            // bits compared below.
            parent->SetLocalRotation(turn);
            for (engine::Vec2 want : {engine::Vec2{2, 3}, engine::Vec2{-0.25f, 0}, engine::Vec2{0, 0}}) {
                child->SetPosition(want);
                EXPECT_NEAR(child->position().x, want.x, 1e-4) << turn;
                EXPECT_NEAR(child->position().y, want.y, 1e-4) << turn;
                // Undone through the parent, not the child, because a local position is measured
                // in the parent's frame.
                const engine::Vec2 local = UndoChain(*parent, want);
                // Exact bits are asked for, so a cosine or sine left over from an earlier turn
                // would show even where the tolerance above hides it.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(child->localPosition().x), std::bit_cast<std::uint32_t>(local.x));
                EXPECT_EQ(std::bit_cast<std::uint32_t>(child->localPosition().y), std::bit_cast<std::uint32_t>(local.y));
            }
        }
    }
}

}  // namespace
