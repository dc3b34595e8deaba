// Ray casts and overlap queries.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <cstdint>

namespace {

using engine::BoxCollider;
using engine::ChainCollider;
using engine::CircleCollider;
using engine::QueryTriggers;
using physics_test::Scene;
using physics_test::Vec2;

// A trigger box with no Rigidbody, so it stays where it is put.
engine::Object* Sensor(Scene& s, Vec2 at, Vec2 size) {
    auto* o = s.world.CreateObject("sensor");
    o->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
}

TEST(Raycast, PassesASensorAndHitsTheGroundBehindIt) {
    Scene s;
    auto* ground = s.Ground();
    Sensor(s, {0, 5}, {4, 2});
    // Goes down through the sensor, which spans y 4 to 6, to the slab's top at 0. Without a
    // trigger argument sensors are passed over.
    auto hit = s.physics->Raycast({0.5f, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    auto sensorHit = s.physics->Raycast({0.5f, 10}, {0, -1}, 20, engine::kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(sensorHit);
    EXPECT_EQ(sensorHit->gameObject->name(), "sensor") << "asked to, a ray does stop at a sensor";
}

TEST(Raycast, LayerMaskLengthAndOrder) {
    Scene s;
    auto* ground = s.Ground();
    auto* low = s.Box({0, 2}, {1, 1}, "low");
    // Static, so the boxes hang in the air at their exact heights.
    low->SetBodyType(engine::BodyType::Static);
    auto* high = s.Box({0, 5}, {1, 1}, "high");
    high->SetBodyType(engine::BodyType::Static);
    high->gameObject().SetLayer(s.Layer("Car"));

    // The tops lie at 5.5, 2.5 and 0, so from y = 10 the distances are 4.5, 7.5 and 10. The hits
    // must come in that order, not in the order of creation.
    auto all = s.physics->RaycastAll({0, 10}, {0, -1}, 20, engine::kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name(), "high");
    EXPECT_EQ(all[1].gameObject->name(), "low");
    EXPECT_EQ(all[2].gameObject, ground);

    // The mask lets the ray through the two boxes above the ground.
    auto groundOnly = s.physics->Raycast({0, 10}, {0, -1}, 20, s.physics->layers().GetMask({"Ground"}));
    ASSERT_TRUE(groundOnly);
    EXPECT_EQ(groundOnly->gameObject, ground);
    EXPECT_FALSE(s.physics->Raycast({0, 10}, {0, -1}, 4.0f)) << "too short to reach the top box at 5.5";
    EXPECT_FALSE(s.physics->Raycast({0, 10}, {0, 1})) << "nothing above";
    // A zero vector cannot be normalised; the cast answers with no hit.
    EXPECT_FALSE(s.physics->Raycast({0, 10}, {0, 0})) << "no direction";
}

TEST(Raycast, TheNearestAndTheAnyCastAgreeWithEveryHitAmongManyShapes) {
    // Forty shapes of three kinds on two layers, some of them sensors, and a
    // fan of rays through them: the nearest hit is every hit's first and a
    // ray hits anything exactly when it hits something.
    Scene s;
    s.Ground();
    // A fixed start value gives the same scene and the same rays on each run, so a failure can be
    // repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        // Unsigned overflow wraps, which the generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // Drops the low 8 bits and divides the other 24 by 2^24, giving a fraction from 0 up to 1.
        // A float holds 24 bits exactly, so the conversion loses nothing.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 40; ++i) {
        auto* o = s.world.CreateObject("shape" + std::to_string(i));
        o->SetPosition({next(-12, 12), next(1, 14)});
        o->SetRotation(next(0, 90));
        // The divisors 3, 4 and 7 share no factor, so shape, layer and sensor mix freely. Shape 9,
        // for one, is a circle, on "Car" and a sensor at once.
        if (i % 3 == 0) o->AddComponent<CircleCollider>()->SetRadius(next(0.2f, 1.2f));
        else o->AddComponent<BoxCollider>()->SetSize({next(0.2f, 3), next(0.2f, 3)});
        if (i % 4 == 1) o->SetLayer(s.Layer("Car"));
        if (i % 7 == 2) o->GetComponent<engine::Collider>()->SetTrigger(true);
    }
    // The slab is alone on "Ground", so that mask leaves a single shape to hit, while "Car" picks
    // ten of the forty.
    const engine::LayerMask masks[] = {engine::kAllLayers, s.physics->layers().GetMask({"Ground"}),
                                       s.physics->layers().GetMask({"Car"})};
    const Vec2 origins[] = {{0, 20}, {-15, 7}, {3, 5}, {14, 1}};
    int rays = 0, hits = 0;
    for (Vec2 origin : origins)
        for (int k = 0; k < 48; ++k) {
            // 48 directions 7.5 degrees apart make a full circle.
            const float a = static_cast<float>(k) * 7.5f * engine::kDegToRad;
            const Vec2 dir{std::cos(a), std::sin(a)};
            for (engine::LayerMask mask : masks)
                for (QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide})
                    for (float length : {6.0f, 40.0f}) {
                        ++rays;
                        const auto all = s.physics->RaycastAll(origin, dir, length, mask, triggers);
                        const auto nearest = s.physics->Raycast(origin, dir, length, mask, triggers);
                        // Asked with the same arguments as the other two casts: it stops at any
                        // hit, so it can say whether there is one but not which.
                        EXPECT_EQ(s.physics->RaycastAny(origin, dir, length, mask, triggers), !all.empty());
                        // Must hold before nearest is read or all.front() is taken.
                        ASSERT_EQ(nearest.has_value(), !all.empty());
                        if (!nearest) continue;
                        ++hits;
                        EXPECT_EQ(nearest->collider, all.front().collider) << "ray " << rays;
                        // Compared exactly, not within a tolerance: both casts should do the same
                        // arithmetic on the same shape.
                        EXPECT_EQ(nearest->point.x, all.front().point.x);
                        EXPECT_EQ(nearest->point.y, all.front().point.y);
                        EXPECT_EQ(nearest->normal.x, all.front().normal.x);
                        EXPECT_EQ(nearest->distance, all.front().distance);
                        for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
                    }
        }
    // There are 4 * 48 * 3 * 2 * 2 = 2304 rays. These two bounds keep the test from passing on a
    // fan that just misses or just hits.
    EXPECT_GT(hits, rays / 4) << "the fan should mostly hit something";
    EXPECT_LT(hits, rays) << "and miss somewhere";
}

TEST(Raycast, UnlimitedRayFarFromTheOriginIsPrecise) {
    Scene s;
    std::vector<Vec2> points;
    // A sawtooth: x % 20 is 0 or 10, so the points alternate between heights 0 and 2.5. Around x =
    // 4005 the edge runs from (4000, 0) to (4010, 2.5), and its middle is at 1.25.
    for (int x = 0; x <= 5000; x += 10) points.push_back({static_cast<float>(x), 0.25f * static_cast<float>(x % 20)});
    s.world.CreateObject("terrain")->AddComponent<ChainCollider>()->SetPoints(points);
    auto hit = s.physics->Raycast({4005, 50}, {0, -1});
    ASSERT_TRUE(hit);
    // Floats near 4005 are about 0.00024 apart, so this allows only a few such steps of error.
    EXPECT_NEAR(hit->point.y, 1.25f, 2e-3f);
    EXPECT_NEAR(hit->point.x, 4005.0f, 2e-3f);
}

TEST(Raycast, FindsAColliderMadeThisFrame) {
    Scene s;
    s.Ground(0, 50, "ground");
    // No step has run yet, so the cast itself has to bring the new collider into the physics
    // world.
    auto hit = s.physics->Raycast({3, 5}, {0, -1});
    ASSERT_TRUE(hit) << "built on demand before the first step";
    EXPECT_EQ(hit->gameObject->name(), "ground");
}

// Game code moves a shape between two casts of one frame, with no step in
// between: the second cast must find it where it now is, and not where it was.
struct MoveCase {
    const char* name;
    // Moves the slab found under x = 0 so that it lies under x = 10 instead.
    void (*move)(Scene& s, engine::Object* slab, engine::Object* holder);
};

// Each entry brings the slab to x = 10 by another route, so noticing a change of the object's own
// position is not enough.
const MoveCase kMoves[] = {
    {"its own object is moved", [](Scene&, engine::Object* slab, engine::Object*) { slab->SetPosition({10, 0}); }},
    {"the object holding it is moved",
     [](Scene&, engine::Object*, engine::Object* holder) { holder->SetPosition({10, 0}); }},
    {"its shape is offset",
     [](Scene&, engine::Object* slab, engine::Object*) { slab->GetComponent<BoxCollider>()->SetOffset({10, 0}); }},
    {"it is put under another object",
     [](Scene& s, engine::Object* slab, engine::Object*) {
         auto* far = s.world.CreateObject("far");
         far->SetPosition({10, 0});
         // With false the slab keeps its local position of (0, 0), which under the new parent
         // means x = 10.
         slab->SetParent(far, false);
     }},
    {"it is moved while switched off, a cast made, then switched on",
     [](Scene& s, engine::Object* slab, engine::Object*) {
         auto* box = slab->GetComponent<BoxCollider>();
         // Moved while it cannot be found. Switching it on again must use the new position, not
         // the one it had when it went off.
         box->SetEnabled(false);
         slab->SetPosition({10, 0});
         EXPECT_FALSE(s.physics->Raycast({10, 5}, {0, -1})) << "off, it is nowhere";
         box->SetEnabled(true);
     }},
    {"the holder's own parent is moved",
     [](Scene& s, engine::Object*, engine::Object* holder) {
         auto* top = s.world.CreateObject("top");
         // With true it keeps its place in the world. The cast that follows brings physics up to
         // date under the new parent, and after it the move has to travel down two levels.
         holder->SetParent(top, true);
         EXPECT_TRUE(s.physics->Raycast({0, 5}, {0, -1})) << "still there under its new parent";
         top->SetPosition({10, 0});
     }},
    {"it is moved twice, with a cast between",
     [](Scene& s, engine::Object* slab, engine::Object*) {
         slab->SetPosition({5, 0});
         // The cast in between settles the first move, so the second must be noticed in its own
         // right.
         EXPECT_TRUE(s.physics->Raycast({5, 5}, {0, -1})) << "seen at the first place";
         slab->SetPosition({10, 0});
     }},
    {"its body's part is moved on the body",
     [](Scene& s, engine::Object* slab, engine::Object* holder) {
         auto* body = holder->AddComponent<engine::Rigidbody>();
         // Static, so that the holder does not fall. The slab's collider now belongs to this body,
         // and the slab's local position becomes an offset on it.
         body->SetBodyType(engine::BodyType::Static);
         EXPECT_TRUE(s.physics->Raycast({0, 5}, {0, -1})) << "still there on its new body";
         slab->SetLocalPosition({10, 0});
     }},
};

TEST(Raycast, SeesAShapeMovedSinceTheLastCastOfTheFrame) {
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* holder = s.world.CreateObject("holder");
        auto* slab = s.world.CreateObject("slab");
        // Holder and slab both start at the origin, so the slab covers x from -1 to 1 and its top
        // is at 0.5.
        slab->SetParent(holder, false);
        slab->AddComponent<BoxCollider>()->SetSize({2, 1});
        // A box falling far away: every step writes its pose, and a cast after the step must still look
        s.Box({-30, 20});
        s.Steps(1);
        // These two casts fix the starting picture: physics has seen the slab at 0 and nothing at
        // 10, so what it remembers is out of date after the move.
        ASSERT_TRUE(s.physics->Raycast({0, 5}, {0, -1}));
        ASSERT_FALSE(s.physics->Raycast({10, 5}, {0, -1}));

        c.move(s, slab, holder);
        auto there = s.physics->Raycast({10, 5}, {0, -1});
        ASSERT_TRUE(there);
        EXPECT_EQ(there->gameObject, slab);
        EXPECT_NEAR(there->point.y, 0.5f, 1e-3f);
        EXPECT_FALSE(s.physics->Raycast({0, 5}, {0, -1})) << "nothing is left where it was";
        EXPECT_EQ(s.physics->OverlapPoint({10, 0}), slab->GetComponent<BoxCollider>()) << "overlaps see it too";
    }
}

// An object with no colliders below it, moved again and again (as the camera
// and what hangs from it are): a collider that comes to lie below it in any
// way still goes with it.
struct ArrivalCase {
    const char* name;
    // Puts a 2x1 slab at the holder's origin below the holder; returns it.
    engine::Object* (*arrive)(Scene& s, engine::Object* holder);
};
// The five ways a collider can come to lie below the holder: new, brought in, switched on by
// component or by object, or deeper down.
const ArrivalCase kArrivals[] = {
    {"a collider added to a child", [](Scene& s, engine::Object* holder) {
         auto* slab = s.world.CreateObject("slab", holder);
         slab->AddComponent<BoxCollider>()->SetSize({2, 1});
         return slab;
     }},
    {"an object with a collider given the holder as its parent", [](Scene& s, engine::Object* holder) {
         auto* slab = s.world.CreateObject("slab");
         slab->AddComponent<BoxCollider>()->SetSize({2, 1});
         // Makes the slab known to physics at the origin first, so the change of parent moves a
         // shape that already exists.
         s.physics->Raycast({0, 5}, {0, -1});
         slab->SetParent(holder, false);
         return slab;
     }},
    {"a switched-off collider below it switched on", [](Scene& s, engine::Object* holder) {
         auto* slab = holder->FindChild("off");
         slab->GetComponent<BoxCollider>()->SetEnabled(true);
         return slab;
     }},
    {"a switched-off child with a collider switched on", [](Scene& s, engine::Object* holder) {
         auto* slab = holder->FindChild("hidden");
         slab->SetActive(true);
         return slab;
     }},
    {"a collider added two levels down", [](Scene& s, engine::Object* holder) {
         auto* mid = holder->FindChild("mid");
         auto* slab = s.world.CreateObject("slab", mid);
         slab->AddComponent<BoxCollider>()->SetSize({2, 1});
         return slab;
     }},
};

TEST(Raycast, AColliderArrivingBelowAnObjectMovedEveryFrameMovesWithIt) {
    for (const auto& c : kArrivals) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* holder = s.world.CreateObject("holder");
        holder->SetPosition({-40, 0});
        s.world.CreateObject("mid", holder);
        // Two slabs prepared out of sight, one with its collider off and one with its object
        // inactive, and "mid" as an empty level. The arrivals find them by name.
        auto* off = s.world.CreateObject("off", holder);
        off->AddComponent<BoxCollider>()->SetSize({2, 1});
        off->GetComponent<BoxCollider>()->SetEnabled(false);
        auto* hidden = s.world.CreateObject("hidden", holder);
        hidden->AddComponent<BoxCollider>()->SetSize({2, 1});
        hidden->SetActive(false);
        s.Box({-30, 20});
        s.Steps(1);
        // Moved and looked at a few times with nothing below it, between
        // steps (a step looks at everything).
        for (int i = 0; i < 3; ++i) {
            // Moves the holder to -40, -39 and -38. Whatever physics remembers about there being
            // nothing to update below it is in place before the slab arrives.
            holder->SetPosition({-40.0f + i, 0});
            ASSERT_FALSE(s.physics->Raycast({-40.0f + i, 5}, {0, -1}));
        }
        engine::Object* slab = c.arrive(s, holder);
        // Moved three times, because the slab must go along with each later move and not just with
        // the first after it arrived.
        for (float x : {10.0f, 20.0f, 30.0f}) {
            holder->SetPosition({x, 0});
            auto there = s.physics->Raycast({x, 5}, {0, -1});
            EXPECT_TRUE(there) << x;
            // Goes on to the next position instead of reading an empty hit.
            if (!there) continue;
            EXPECT_EQ(there->gameObject, slab);
            EXPECT_NEAR(there->point.y, 0.5f, 1e-3f);
            // The previous stop. For x = 10 that is the origin, where the slab given a new parent
            // had been standing.
            EXPECT_FALSE(s.physics->Raycast({x - 10, 5}, {0, -1})) << "nothing is left where it was";
        }
    }
}

// The shapes version of a layer: each way a shape on it can move or change
// makes it grow, and what happens on other layers leaves it alone.
struct ShapesCase {
    const char* name;
    bool grows;
    // Acts on a scene with a body-less slab on "Ground", a box on "Ground"
    // asleep on it, and a box on "Car" falling from high up.
    void (*act)(Scene& s, engine::Object* slab, engine::Rigidbody* groundBox, engine::Rigidbody* carBox);
};

// Arriving on the layer, leaving it and changing shape count as much as moving. The last row is
// the counterpart: the car box is in motion the whole time and must not touch the count for
// "Ground".
const ShapesCase kShapes[] = {
    {"the slab is moved", true, [](Scene&, engine::Object* slab, engine::Rigidbody*, engine::Rigidbody*) {
         slab->SetPosition({3, -0.5f});
     }},
    {"the slab is switched off", true, [](Scene&, engine::Object* slab, engine::Rigidbody*, engine::Rigidbody*) {
         slab->GetComponent<BoxCollider>()->SetEnabled(false);
     }},
    {"the slab is resized", true, [](Scene&, engine::Object* slab, engine::Rigidbody*, engine::Rigidbody*) {
         slab->GetComponent<BoxCollider>()->SetSize({4, 1});
     }},
    {"the car box is put on the ground layer", true,
     [](Scene& s, engine::Object*, engine::Rigidbody*, engine::Rigidbody* carBox) {
         carBox->gameObject().SetLayer(s.Layer("Ground"));
     }},
    {"the ground box is pushed and a step runs", true,
     [](Scene& s, engine::Object*, engine::Rigidbody* groundBox, engine::Rigidbody*) {
         groundBox->SetVelocity({0, 5});
         // A velocity moves nothing by itself; the step writes the new pose.
         s.Steps(1);
     }},
    {"the resting ground box is teleported", true,
     [](Scene& s, engine::Object*, engine::Rigidbody* groundBox, engine::Rigidbody*) {
         groundBox->gameObject().SetPosition({20, 0.5f});
         s.Steps(1);
     }},
    {"the ground box is switched off", true, [](Scene&, engine::Object*, engine::Rigidbody* groundBox, engine::Rigidbody*) {
         groundBox->SetEnabled(false);
     }},
    {"only the car box falls", false, [](Scene& s, engine::Object*, engine::Rigidbody*, engine::Rigidbody*) {
         s.Steps(3);
     }},
};

TEST(ShapesVersion, GrowsWhenAShapeOfTheLayerMovesOrChanges) {
    for (const auto& c : kShapes) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Reaches from -15 to 15. The car box at x = 30 misses it and is still falling when the
        // action runs.
        auto* slab = s.Ground(0, 15, "slab");
        auto* groundBox = s.Box({10, 0.5f}, {1, 1}, "ground box");
        groundBox->gameObject().SetLayer(s.Layer("Ground"));
        auto* carBox = s.Box({30, 20}, {1, 1}, "car box");
        carBox->gameObject().SetLayer(s.Layer("Car"));
        s.Seconds(1.2);
        // The rows depend on both states: a ground box still settling would change its layer's
        // count by itself, and a sleeping car box would make the last row pass for nothing.
        ASSERT_TRUE(groundBox->IsSleeping());
        ASSERT_FALSE(carBox->IsSleeping());
        const auto ground = s.physics->layers().GetMask({"Ground"});
        // Read twice, as a count that grew on being read would make the rows expecting growth pass
        // by themselves.
        const auto before = s.physics->ShapesVersion(ground);
        EXPECT_EQ(s.physics->ShapesVersion(ground), before) << "looking changes nothing";

        c.act(s, slab, groundBox, carBox);
        if (c.grows) EXPECT_NE(s.physics->ShapesVersion(ground), before);
        else EXPECT_EQ(s.physics->ShapesVersion(ground), before);
    }
}

TEST(Overlap, CircleBoxAndPointFindWhatIsThere) {
    Scene s;
    s.Ground();
    auto* ball = s.world.CreateObject("ball");
    ball->SetPosition({10, 3});
    ball->AddComponent<CircleCollider>()->SetRadius(1);
    Sensor(s, {-10, 3}, {2, 2});

    EXPECT_EQ(s.physics->OverlapPoint({10.5f, 3.5f})->gameObject().name(), "ball");
    // 0.9 off on each axis is 1.27 from the centre, outside the radius of 1.
    EXPECT_EQ(s.physics->OverlapPoint({10.9f, 3.9f}), nullptr) << "inside the bounding box, outside the circle";
    EXPECT_EQ(s.physics->OverlapPoint({-10, 3}), nullptr) << "sensors are skipped";
    EXPECT_EQ(s.physics->OverlapPoint({-10, 3}, engine::kAllLayers, QueryTriggers::Collide)->gameObject().name(),
              "sensor");
    // The circle reaches from y = -0.1 to 2.1, just into the slab's top at 0 and the ball's lowest
    // point at 2.
    EXPECT_EQ(s.physics->OverlapCircleAll({10, 1.0f}, 1.1f).size(), 2u) << "the ball and the ground";
    EXPECT_EQ(s.physics->OverlapCircle({10, 1.0f}, 1.1f, s.physics->layers().GetMask({"Ground"}))->gameObject().name(),
              "ground");
    EXPECT_TRUE(s.physics->OverlapBoxAll({0, 5}, {3, 3}, 0).empty());
    // The size is the full width: the right edge lies at 8 + 1.1 = 9.1, just past the ball's left
    // edge at 9. Turned by 90 degrees the box reaches only to 8.25.
    EXPECT_EQ(s.physics->OverlapBoxAll({8, 3}, {2.2f, 0.5f}, 0).size(), 1u);
    EXPECT_TRUE(s.physics->OverlapBoxAll({8, 3}, {2.2f, 0.5f}, 90).empty()) << "turned, it no longer reaches";
}

}  // namespace

// Short casts made again and again over the same still shapes are answered
// from the shapes kept round the first of them: every answer must be the one
// a walk of the whole tree gives (RaycastAll's nearest is that walk's),
// including rays through a shared corner of two edges, where two shapes tie.
namespace {

// Compares point and normal byte by byte, stricter than ==, which takes 0 and -0 as equal. Two
// casts that did the same arithmetic pass; one that came to a nearby result by another way does
// not.
bool SameHit(const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.collider == b.collider && std::memcmp(&a.point, &b.point, sizeof a.point) == 0 &&
           std::memcmp(&a.normal, &b.normal, sizeof a.normal) == 0 && a.distance == b.distance &&
           a.fraction == b.fraction;
}

/// Casts down from a row of points, `repeats` times each, against RaycastAll's nearest and whether it has any.
void ExpectCastsAsTheTree(Scene& s, float y, float length, engine::LayerMask mask, int repeats = 3) {
    // Later passes ask the same questions again, when shapes kept from earlier casts can be used.
    // Steps of 0.25 are exact in a float, so x lands precisely on whole numbers, where the zigzag
    // has its corners.
    for (int r = 0; r < repeats; ++r)
        for (float x = -12; x <= 12; x += 0.25f) {
            SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y) + " pass " + std::to_string(r));
            const auto all = s.physics->RaycastAll({x, y}, {0, -1}, length, mask);
            const auto nearest = s.physics->Raycast({x, y}, {0, -1}, length, mask);
            // On failure this leaves the helper alone; the calling test carries on with its next
            // check.
            ASSERT_EQ(nearest.has_value(), !all.empty());
            if (nearest) EXPECT_TRUE(SameHit(*nearest, all.front()));
            EXPECT_EQ(s.physics->RaycastAny({x, y}, {0, -1}, length, mask), !all.empty());
        }
}

}  // namespace

TEST(Raycast, RepeatedShortCastsAnswerAsTheWholeTree) {
    Scene s;
    // A zigzag of edges with corners at whole x, a box standing on it, and
    // bodies on another layer that keep moving the tree around them.
    std::vector<Vec2> points;
    // For odd negative i the remainder is -1, not 1. Comparing with 0 gives both signs the height
    // 0.5.
    for (int i = -20; i <= 20; ++i) points.push_back({static_cast<float>(i), (i % 2 == 0) ? 0.0f : 0.5f});
    auto* terrain = s.world.CreateObject("terrain");
    terrain->SetLayer(s.Layer("Ground"));
    terrain->AddComponent<ChainCollider>()->SetPoints(points);
    auto* block = s.world.CreateObject("block");
    block->SetLayer(s.Layer("Ground"));
    block->SetPosition({3, 2});
    block->AddComponent<BoxCollider>()->SetSize({2, 2});
    // Placed at x from -10 to 10, 4 m apart at height 6, on "Car": casts with the ground mask must
    // ignore them while they fall through the area.
    for (int i = 0; i < 6; ++i) s.Box({-10.0f + 4 * static_cast<float>(i), 6}, {0.5f, 0.5f})->gameObject().SetLayer(s.Layer("Car"));
    const auto ground = s.physics->layers().GetMask({"Ground"});
    // Varies what the rays can meet: one layer or all, a length that falls short of the zigzag, a
    // start inside a shape, and a ray far longer than the others.
    const struct {
        const char* what;
        float y, length;
        engine::LayerMask mask;
    } cases[] = {
        {"the ground alone", 4, 20, ground},
        {"every layer, the bodies too", 10, 20, engine::kAllLayers},
        {"too short to reach", 4, 1, ground},
        {"from inside the block", 2.5f, 20, ground},
        {"a long cast", 30, 100, ground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCastsAsTheTree(s, c.y, c.length, c.mask);
        s.Steps(3);  // the bodies fall and move the tree; the ground holds still
        ExpectCastsAsTheTree(s, c.y, c.length, c.mask);
    }
    // The shapes change between casts: moved, gone, back, and then a new one.
    block->SetPosition({-4, 1.5f});
    // Each change is followed by casts with the arguments used before it, so an answer still drawn
    // from the old shapes would differ from RaycastAll.
    ExpectCastsAsTheTree(s, 4, 20, ground);
    block->SetActive(false);
    ExpectCastsAsTheTree(s, 4, 20, ground);
    block->SetActive(true);
    ExpectCastsAsTheTree(s, 4, 20, ground);
    s.world.Destroy(block);
    // Lets the queued destruction of the block take effect before the casts.
    s.Steps(1);
    ExpectCastsAsTheTree(s, 4, 20, ground);
    auto* late = s.world.CreateObject("late");
    late->SetLayer(s.Layer("Ground"));
    late->SetPosition({0, 3});
    // Top at 3.5, just below the casts' starting height of 4, so it must become the first hit for
    // x between -3 and 3.
    late->AddComponent<BoxCollider>()->SetSize({6, 1});
    ExpectCastsAsTheTree(s, 4, 20, ground);
    // The helper compares casts with one another and would be content if they all missed the new
    // box. This checks the box itself: from y = 10 the ray must stop at 3 + 0.5.
    const auto hit = s.physics->Raycast({0, 10}, {0, -1}, 20, ground);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, late);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}
