// Setting Box2D's list of moved proxies aside while many shapes go must
// leave Box2D exactly where its own one-by-one removal leaves it: the same
// contacts in the same order, the same poses to the bit.
#include "engine/physics/BroadPhaseMoves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using engine::BroadPhaseMoves;

/// A raw Box2D world: a floor of small static tiles (each its own body) and
/// boxes dropped on it, every fixture numbered in its user data.
struct Tiles {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
    std::unique_ptr<BroadPhaseMoves> moves;  // null: Box2D alone
    std::vector<b2Body*> tiles;
    std::vector<b2Body*> boxes;
    std::uintptr_t next = 1;

    explicit Tiles(bool setAside) {
        if (setAside)
            moves = std::make_unique<BroadPhaseMoves>(
                const_cast<b2ContactManager&>(world->GetContactManager()).m_broadPhase);
    }

    b2Body* Add(b2BodyType type, float x, float y, float half) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(x, y);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(half, half);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.userData.pointer = next++;
        body->CreateFixture(&fd);
        return body;
    }

    void Build(int count) {
        for (int i = 0; i < count; ++i) tiles.push_back(Add(b2_staticBody, static_cast<float>(i), 0, 0.5f));
        for (int i = 0; i < count; i += 7) boxes.push_back(Add(b2_dynamicBody, i + 0.3f, 1.2f, 0.4f));
    }

    // What goes through BroadPhaseMoves in the game goes through it here.
    void Disable(b2Body* b) {
        if (moves) moves->BeforeProxiesGo(*b);
        b->SetEnabled(false);
    }
    void DestroyFixture(b2Body* b) {
        b2Fixture* f = b->GetFixtureList();
        if (moves) moves->BeforeProxiesGo(*f);
        b->DestroyFixture(f);
    }
    void DestroyBody(b2Body* b) {
        if (moves) moves->BeforeProxiesGo(*b);
        world->DestroyBody(b);
    }
    void Step() {
        if (moves) moves->Restore();
        world->Step(1.0f / 60, 8, 3);
    }

    /// Every contact by its fixtures' numbers, in the world's order, then
    /// every box's pose as bits.
    std::vector<std::uint64_t> State() const {
        std::vector<std::uint64_t> out;
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
            out.push_back(c->GetFixtureA()->GetUserData().pointer << 32 | c->GetFixtureB()->GetUserData().pointer |
                          (c->IsTouching() ? 1ull << 63 : 0));
        for (const b2Body* b : boxes) {
            const b2Vec2 p = b->GetPosition();
            const float a = b->GetAngle();
            std::uint32_t bits[3];
            std::memcpy(&bits[0], &p.x, 4);
            std::memcpy(&bits[1], &p.y, 4);
            std::memcpy(&bits[2], &a, 4);
            out.push_back(std::uint64_t{bits[0]} << 32 | bits[1]);
            out.push_back(bits[2]);
        }
        return out;
    }
};

struct Case {
    const char* name;
    std::function<void(Tiles&)> change;  // between the build and the first step
};

/// The pairs the first step would look at, by their fixtures' numbers, in
/// Box2D's order (read from the list itself, so the step does not see them).
struct PairRecorder {
    std::vector<std::uint64_t> pairs;
    void AddPair(void* a, void* b) {
        auto number = [](void* p) { return static_cast<b2FixtureProxy*>(p)->fixture->GetUserData().pointer; };
        pairs.push_back(number(a) << 32 | number(b));
    }
};

std::vector<std::uint64_t> FirstPairs(bool setAside, const Case& c) {
    Tiles t(setAside);
    t.Build(600);
    c.change(t);
    if (t.moves) t.moves->Restore();
    PairRecorder recorder;
    const_cast<b2ContactManager&>(t.world->GetContactManager()).m_broadPhase.UpdatePairs(&recorder);
    return recorder.pairs;
}

std::vector<std::uint64_t> Race(bool setAside, const Case& c) {
    Tiles t(setAside);
    t.Build(600);
    c.change(t);
    std::vector<std::uint64_t> all;
    for (int i = 0; i < 90; ++i) {
        t.Step();
        auto s = t.State();
        all.insert(all.end(), s.begin(), s.end());
        all.push_back(~0ull);
    }
    return all;
}

TEST(BroadPhaseMoves, LeavesBox2DAsItsOwnRemovalDoes) {
    const std::vector<Case> cases = {
        {"switched off", [](Tiles& t) {
             for (std::size_t i = 0; i < t.tiles.size(); ++i)
                 if (i % 3 != 0) t.Disable(t.tiles[i]);
         }},
        {"switched off, some back on (their proxies take freed nodes)", [](Tiles& t) {
             for (std::size_t i = 0; i < t.tiles.size(); ++i)
                 if (i % 2) t.Disable(t.tiles[i]);
             for (std::size_t i = 1; i < t.tiles.size(); i += 4) t.tiles[i]->SetEnabled(true);
             for (std::size_t i = 5; i < t.tiles.size(); i += 8) t.Disable(t.tiles[i]);
         }},
        {"fixtures and bodies destroyed, new ones made past the list's room", [](Tiles& t) {
             for (std::size_t i = 0; i < t.tiles.size(); ++i) {
                 if (i % 5 == 1) t.DestroyFixture(t.tiles[i]);
                 if (i % 5 == 2) t.DestroyBody(t.tiles[i]);
             }
             for (int i = 0; i < 2000; ++i) t.Add(b2_staticBody, static_cast<float>(i % 600), -1.0f - i / 600, 0.5f);
             t.DestroyBody(t.boxes[3]);
             t.boxes.erase(t.boxes.begin() + 3);
         }},
        {"a box moved and its floor switched off after", [](Tiles& t) {
             t.boxes[0]->SetTransform({40.3f, 1.2f}, 0.1f);
             for (std::size_t i = 30; i < 50; ++i) t.Disable(t.tiles[i]);
             t.Disable(t.boxes[1]);
         }},
        {"too few waiting moves to set aside", [](Tiles& t) {
             t.Step();
             for (std::size_t i = 0; i < 40; ++i) t.Disable(t.tiles[i]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pairs = FirstPairs(false, c);
        EXPECT_TRUE(pairs == FirstPairs(true, c)) << "the first step would pair other proxies, or in another order";
        const auto alone = Race(false, c);
        ASSERT_FALSE(alone.empty());
        EXPECT_TRUE(alone == Race(true, c)) << "the world differs once the list was set aside";
    }
}

TEST(BroadPhaseMoves, SetsAsideOnlyALongListAndRestoresItBeforeTheStep) {
    Tiles t(true);
    t.Build(600);
    t.Disable(t.tiles[0]);
    EXPECT_TRUE(t.moves->setAside()) << "over 600 proxies wait for the first step";
    t.Step();
    EXPECT_FALSE(t.moves->setAside());
    t.Disable(t.tiles[1]);
    EXPECT_FALSE(t.moves->setAside()) << "after a step the list is short";
}

}  // namespace
