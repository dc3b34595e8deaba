// Shapes: bad polygons and lines are refused with a log line, concave or
// large ones split, never a Box2D assertion; colliders on children.
#include "PhysicsScene.h"
#include "engine/physics/ShapeCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using engine::PolygonCollider;
using physics_test::LogCapture;
using physics_test::Scene;
using physics_test::Vec2;
namespace ShapeCheck = engine::ShapeCheck;

float Area(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += ShapeCheck::SignedArea2(p) * 0.5f;
    return a;
}

bool Convex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (Vec2::Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]) <= 0) return false;
    return true;
}

std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

struct GoodPolygon {
    const char* name;
    std::vector<Vec2> points;
    float area;
    std::size_t pieces;  // 0: any number
};
const GoodPolygon kGood[] = {
    {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
    {"a square drawn clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
    {"an L (concave)", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
    {"a 20-gon (more than 8 vertices)", Circle(20, 1), 20 * 0.5f * std::sin(2 * engine::kPi / 20), 0},
    {"a square with a repeated point and a point mid-edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
    {"a comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 8, 0},
};

TEST(ShapeCheck, SplitsPolygonsIntoConvexPiecesOfAtMostEightVertices) {
    for (const auto& c : kGood) {
        SCOPED_TRACE(c.name);
        auto r = ShapeCheck::SplitPolygon(c.points);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_NEAR(Area(r.pieces), c.area, 1e-3f);
        if (c.pieces) {
            EXPECT_EQ(r.pieces.size(), c.pieces);
        }
        for (auto& p : r.pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(Convex(p));
        }
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
struct BadPolygon {
    const char* name;
    std::vector<Vec2> points;
    const char* reason;
};
const BadPolygon kBad[] = {
    {"two points", {{0, 0}, {1, 0}}, "fewer than 3 distinct points"},
    {"three points on one spot", {{1, 1}, {1, 1}, {1.001f, 1}}, "fewer than 3 distinct points"},
    {"points on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "on one line"},
    {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses itself"},
    {"a point that is not a number", {{0, 0}, {1, 0}, {kNaN, 1}}, "not a finite number"},
    {"a sliver too thin to simulate", {{0, 0}, {1, 0}, {0.5f, 0.00002f}}, ""},
};

TEST(ShapeCheck, RefusesBadPolygonsWithAReason) {
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        auto r = ShapeCheck::SplitPolygon(c.points);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.pieces.empty());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(ShapeCheck, RefusedColliderLogsOnceAndTakesNoPartInTheWorld) {
    LogCapture log;
    Scene s;
    s.Ground();
    auto* rock = s.world.CreateObject("rock");
    rock->SetPosition({0, 3});
    auto* body = rock->AddComponent<engine::Rigidbody>();
    auto* poly = rock->AddComponent<PolygonCollider>();
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    s.Seconds(1);
    EXPECT_TRUE(poly->refused());
    EXPECT_FALSE(poly->simulated());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "physics: polygon collider on \"rock\" refused: its points lie on one line");
    EXPECT_LT(body->position().y, -1.0f) << "with no shape it falls through the ground";
    rock->SetActive(false);
    rock->SetActive(true);
    s.Steps(1);
    EXPECT_EQ(log.errors.size(), 1u) << "not repeated when nothing changed";

    poly->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});  // mended content is taken
    rock->SetPosition({0, 3});
    s.Seconds(2);
    EXPECT_FALSE(poly->refused());
    EXPECT_NEAR(body->position().y, 0.5f, 0.05f);
}

struct BadShapeCase {
    const char* name;
    std::function<void(engine::Object*)> make;
    const char* line;
};
const BadShapeCase kBadShapes[] = {
    {"a box of no width", [](engine::Object* o) { o->AddComponent<engine::BoxCollider>()->SetSize({0, 1}); },
     "physics: box collider on \"thing\" refused: its size (0, 1) has no area"},
    {"a circle of no radius", [](engine::Object* o) { o->AddComponent<engine::CircleCollider>()->SetRadius(0); },
     "physics: circle collider on \"thing\" refused: its radius 0 is not positive"},
    {"a chain of one point",
     [](engine::Object* o) { o->AddComponent<engine::ChainCollider>()->SetPoints({{0, 0}, {0.001f, 0}}); },
     "physics: chain collider on \"thing\" refused: it has fewer than 2 distinct points"},
    {"a loop of two points",
     [](engine::Object* o) { o->AddComponent<engine::ChainCollider>()->SetPoints({{0, 0}, {1, 0}}, true); },
     "physics: chain collider on \"thing\" refused: it has fewer than 3 distinct points"},
    {"an edge of one point",
     [](engine::Object* o) { o->AddComponent<engine::EdgeCollider>()->SetPoints({{3, 3}}); },
     "physics: edge collider on \"thing\" refused: it has fewer than 2 distinct points"},
    {"a box squashed to nothing by its object's scale",
     [](engine::Object* o) {
         o->SetLocalScale({1, 0});
         o->AddComponent<engine::BoxCollider>();
     },
     "physics: box collider on \"thing\" refused: it has fewer than 3 distinct points"},
};

TEST(ShapeCheck, EveryKindOfBadShapeIsRefusedWithAClearLine) {
    for (const auto& c : kBadShapes) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Scene s;
        auto* thing = s.world.CreateObject("thing");
        thing->AddComponent<engine::Rigidbody>();
        c.make(thing);
        s.Steps(2);
        EXPECT_EQ(log.errors, std::vector<std::string>{c.line});
    }
}

TEST(ShapeCheck, ConcavePolygonRestsOnItsOwnShape) {
    Scene s;
    s.Ground();
    auto* o = s.world.CreateObject("u");
    o->SetPosition({0, 2});
    auto* body = o->AddComponent<engine::Rigidbody>();
    // A U whose arms stand on the ground; a ball dropped between them lands
    // on the U's floor, not on a hull over the gap.
    o->AddComponent<PolygonCollider>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 0.5f}, {-1, 0.5f}, {-1, 2}, {-2, 2}});
    s.Seconds(1.5);
    auto* ball = s.world.CreateObject("ball");
    ball->SetPosition({0, body->position().y + 3});
    auto* ballBody = ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::CircleCollider>()->SetRadius(0.3f);
    s.Seconds(1.5);
    EXPECT_NEAR(ballBody->position().y, 0.5f + 0.3f, 0.05f);
}

TEST(Collider, ChildColliderBelongsToTheNearestBodyAboveWithItsLocalPose) {
    Scene s;
    s.Ground();
    auto* car = s.world.CreateObject("car");
    car->SetPosition({0, 3});
    auto* body = car->AddComponent<engine::Rigidbody>();
    auto* part = s.world.CreateObject("part", car);
    part->SetLocalPosition({2, 0});
    part->SetLocalScale({2, 1});
    auto* partBox = part->AddComponent<engine::BoxCollider>();
    s.Steps(1);
    EXPECT_EQ(partBox->attachedRigidbody(), body);
    auto b = partBox->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 0.05f) << "the part's scale stretches its box";
    EXPECT_NEAR(b.center().x, 2.0f, 0.01f);
    EXPECT_EQ(body->attachedColliders().size(), 1u);
    s.Seconds(2);
    EXPECT_NEAR(part->position().y, 0.5f, 0.05f) << "the part stands on the ground, the body above it";
    EXPECT_NEAR(car->position().y, 0.5f, 0.05f);

    s.world.Destroy(body);  // the part goes back to a static shape where it is
    s.Steps(2);
    EXPECT_EQ(partBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(partBox->simulated());
    EXPECT_EQ(s.physics->OverlapPoint(part->position()), partBox);
}

TEST(Collider, BodylessColliderFollowsItsObject) {
    Scene s;
    auto* platform = s.world.CreateObject("platform");
    platform->AddComponent<engine::BoxCollider>()->SetSize({4, 0.5f});
    auto* box = s.Box({5, 2});
    s.Steps(1);
    platform->SetPosition({5, 0});  // moved under the falling box
    s.Seconds(1.5);
    EXPECT_NEAR(box->position().y, 0.75f, 0.05f);
}

// A step brings its shapes up to date by itself: what game code places
// between two steps, with no query in between, is where the next step has it.
struct PlacedBetweenSteps {
    const char* name;
    Vec2 center, size;  // of the box's shape after the step
    /// Builds the box (a 1 x 1 collider somewhere in a hierarchy); returns
    /// the change made between the steps.
    std::function<std::function<void()>(Scene&, engine::BoxCollider*&)> build;
};

engine::BoxCollider* BoxOn(engine::Object* o) { return o->AddComponent<engine::BoxCollider>(); }

const PlacedBetweenSteps kPlaced[] = {
    {"a body-less collider's object", {3, 1}, {1, 1},
     [](Scene& s, engine::BoxCollider*& box) -> std::function<void()> {
         auto* o = s.world.CreateObject("box");
         box = BoxOn(o);
         return [o] { o->SetPosition({3, 1}); };
     }},
    {"the parent of a body-less collider, with no collider of its own", {-1, 4}, {1, 1},
     [](Scene& s, engine::BoxCollider*& box) -> std::function<void()> {
         auto* top = s.world.CreateObject("top");
         auto* o = s.world.CreateObject("box", top);
         o->SetLocalPosition({1, 0});
         box = BoxOn(o);
         return [top] { top->SetPosition({-2, 4}); };
     }},
    {"the grandparent's scale", {4, 0}, {2, 1},
     [](Scene& s, engine::BoxCollider*& box) -> std::function<void()> {
         auto* top = s.world.CreateObject("top");
         auto* mid = s.world.CreateObject("mid", top);
         auto* o = s.world.CreateObject("box", mid);
         o->SetLocalPosition({2, 0});
         box = BoxOn(o);
         return [top] { top->SetLocalScale({2, 1}); };
     }},
    {"a part's local place on a body", {5, 3}, {1, 1},
     [](Scene& s, engine::BoxCollider*& box) -> std::function<void()> {
         auto* car = s.world.CreateObject("car");
         car->SetPosition({5, 1});
         car->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Kinematic);
         auto* part = s.world.CreateObject("part", car);
         box = BoxOn(part);
         return [part] { part->SetLocalPosition({0, 2}); };
     }},
    {"a collider given a parent elsewhere", {-6, 2}, {1, 1},
     [](Scene& s, engine::BoxCollider*& box) -> std::function<void()> {
         auto* shelf = s.world.CreateObject("shelf");
         shelf->SetPosition({-6, 2});
         auto* o = s.world.CreateObject("box");
         box = BoxOn(o);
         return [o, shelf] { o->SetParent(shelf, false); };
     }},
};

TEST(Collider, WhatIsPlacedBetweenStepsIsInPlaceForTheNextStep) {
    for (const auto& c : kPlaced) {
        SCOPED_TRACE(c.name);
        Scene s;
        engine::BoxCollider* box = nullptr;
        auto change = c.build(s, box);
        s.Steps(2);  // built, and a step with nothing new
        change();
        s.Steps(1);
        const auto b = box->bounds();
        EXPECT_NEAR(b.center().x, c.center.x, 0.02f);
        EXPECT_NEAR(b.center().y, c.center.y, 0.02f);
        EXPECT_NEAR(b.size().x, c.size.x, 0.05f);
        EXPECT_NEAR(b.size().y, c.size.y, 0.05f);
    }
}

TEST(Collider, ALayerSetBetweenStepsIsFeltAtTheNextStep) {
    Scene s;
    s.Ground();
    auto* box = s.Box({0, 0.5f});
    s.Seconds(1);
    ASSERT_NEAR(box->position().y, 0.5f, 0.05f) << "resting on the ground";
    box->gameObject().SetLayer(s.Layer("Ghost"));  // ghosts pass through the ground
    s.Seconds(1);
    EXPECT_LT(box->position().y, -1.0f);
}

}  // namespace

namespace {

// Whatever content gives, Box2D must never see a shape it asserts on: random
// outlines (crossing, clustered, tiny, huge) either build or are refused.
TEST(ShapeCheck, RandomContentNeverReachesBox2DBroken) {
    physics_test::LogCapture quiet;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    Scene s;
    s.Ground();
    int built = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        const int n = 3 + static_cast<int>(next() * 18);
        const float scale = i % 3 == 0 ? 0.02f : (i % 3 == 1 ? 1.0f : 40.0f);
        std::vector<Vec2> points;
        for (int k = 0; k < n; ++k) {
            if (i % 5 == 0) {  // a star-shaped outline: simple, often concave
                float a = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(n);
                float r = scale * (0.3f + next());
                points.push_back({r * std::cos(a), r * std::sin(a)});
            } else if (i % 7 == 0 && k > 0) {  // clusters of nearly equal points
                points.push_back(points.back() + Vec2{next() * 0.004f, next() * 0.004f});
            } else {
                points.push_back({scale * (next() - 0.5f), scale * (next() - 0.5f)});
            }
        }
        auto* o = s.world.CreateObject("random");
        o->SetPosition({0, 1});
        o->AddComponent<engine::Rigidbody>();
        auto* poly = o->AddComponent<PolygonCollider>();
        poly->SetPoints(points);
        auto* chainObject = s.world.CreateObject("random chain");
        chainObject->AddComponent<engine::ChainCollider>()->SetPoints(points, i % 2 == 0);
        s.Steps(2);
        (poly->refused() ? refused : built)++;
        s.world.DestroyImmediate(o);
        s.world.DestroyImmediate(chainObject);
    }
    EXPECT_GT(built, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
