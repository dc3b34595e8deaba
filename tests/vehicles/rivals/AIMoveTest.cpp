// The rival activation: the window around the camera, setting a rival down
// on the ground (on a slope too), the rays that find no ground, sensors in
// the way, and the parked rivals carried along.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicles/rivals/RivalWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using grumbold::AIMove;
using grumbold::Car2DAIController;
using rivals_test::RivalWorld;

/// Ground rising to the right at `degrees` from x = `from` to `to`, through (0, 0).
engine::Object* Slope(RivalWorld& w, float degrees, float from = -100, float to = 200) {
    float t = std::tan(degrees * engine::kDegToRad);
    auto* o = w.world.CreateObject("slope");
    o->SetLayer(w.Layer("Ground"));
    o->AddComponent<engine::PolygonCollider>()->SetPoints(
        {{from, from * t - 5}, {to, to * t - 5}, {to, to * t}, {from, from * t}});
    return o;
}

/// How far a wheel's centre is above the slope's surface, measured square to it.
float AboveSlope(engine::Object& wheel, float degrees) {
    float a = degrees * engine::kDegToRad;
    Vec2 p = wheel.position();
    return (p.y - p.x * std::tan(a)) * std::cos(a);
}

float Radius(engine::Object& wheel) { return wheel.GetComponent<engine::CircleCollider>()->radius(); }

struct Parked : RivalWorld {
    AIMove* move = nullptr;
    /// A rival of kind b parked at x, the camera at 0; the race (when asked) not yet started.
    Car2DAIController* rival = nullptr;
    Parked(float x, bool race) {
        if (race) Race(0);
        else PlayerMarker(0);
        rival = Rival("Car_Enemy_1_b", {x, AIMove::kParkedHeight});
        move = Activation(0);
    }
    engine::Object& car() { return rival->gameObject(); }
    bool inPlay() const { return rival->gameObject().activeSelf(); }
};

TEST(RivalActivation, OnASlopeARivalIsSetDownOnTheGroundTurnedWithIt) {
    for (float degrees : {0.0f, 12.0f, 25.0f}) {
        SCOPED_TRACE(degrees);
        Parked w(20, true);
        Slope(w, degrees);
        w.Frames(1);
        ASSERT_TRUE(w.inPlay());
        EXPECT_NEAR(engine::WrapAngle(w.car().rotation()), degrees, 0.05);
        auto wheels = w.rival->WheelsTransforms();
        for (auto* wheel : wheels) EXPECT_GT(AboveSlope(*wheel, degrees), Radius(*wheel)) << wheel->name();
        // Braked until the race starts, it comes to rest standing on the ground, not in it.
        EXPECT_FALSE(w.rival->Enabled());
        w.Seconds(1.5);
        for (auto* wheel : wheels) {
            EXPECT_GT(AboveSlope(*wheel, degrees), Radius(*wheel) - 0.05f) << wheel->name();
            EXPECT_LT(AboveSlope(*wheel, degrees), Radius(*wheel) + 0.05f) << wheel->name();
        }
    }
}

TEST(RivalActivation, TheWindowIsTheCamerasHalfWidthTimesTwoAndAHalf) {
    struct Case {
        float x;
        bool inPlay;
    };
    // Size 10 and aspect 1.5: D = 37.5; beyond it a rival is not brought in.
    for (const Case c : {Case{37, true}, Case{-37, true}, Case{38, false}, Case{47, false}, Case{60, false}}) {
        SCOPED_TRACE(c.x);
        Parked w(c.x, true);
        Slope(w, 0);
        w.Frames(3);
        EXPECT_FLOAT_EQ(w.move->distance(), 37.5f);
        EXPECT_EQ(w.inPlay(), c.inPlay);
        if (!c.inPlay) {
            EXPECT_FLOAT_EQ(w.car().position().y, AIMove::kParkedHeight);
        }
    }
}

TEST(RivalActivation, ARivalInPlayLeavesOnlyMoreThanTenPastTheWindow) {
    struct Case {
        float cameraAt;
        bool inPlay;
    };
    for (const Case c : {Case{-47, true}, Case{-47.6f, false}}) {
        SCOPED_TRACE(c.cameraAt);
        Parked w(0, true);
        Slope(w, 0);
        w.Frames(1);
        ASSERT_TRUE(w.inPlay());
        float x = w.car().position().x;
        w.camera->SetPosition({x + c.cameraAt, 5});
        w.Frames(1);
        EXPECT_EQ(w.inPlay(), c.inPlay);
        if (!c.inPlay) {
            EXPECT_FLOAT_EQ(w.car().position().y, AIMove::kParkedHeight);
            EXPECT_TRUE(w.car().GetComponent<engine::Rigidbody>()->isKinematic());
        }
    }
}

TEST(RivalActivation, RaysThatFindNoGroundKeepTheRivalParkedUntilThereIsGround) {
    struct Case {
        const char* name;
        float groundTo;  ///< the ground ends here
    };
    // The rival's wheels are at about 18.4 and 21.6.
    for (const Case c : {Case{"no ground at all", -50}, Case{"ground under the rear wheel only", 20}}) {
        SCOPED_TRACE(c.name);
        Parked w(20, true);
        auto* ground = Slope(w, 0, -100, c.groundTo);
        w.Frames(5);
        EXPECT_FALSE(w.inPlay());
        EXPECT_FLOAT_EQ(w.car().position().y, AIMove::kParkedHeight);
        EXPECT_FLOAT_EQ(w.car().rotation(), 0);
        w.world.DestroyImmediate(ground);
        Slope(w, 0, -100, 100);
        w.Frames(1);
        ASSERT_TRUE(w.inPlay());
        EXPECT_NEAR(w.car().position().y, AIMove::kSetDownHeight, 1e-3);
    }
}

TEST(RivalActivation, TheRaysPassThroughSensorsAndCars) {
    Parked w(20, true);
    Slope(w, 0);
    auto* sensor = w.world.CreateObject("pickup area");
    sensor->SetPosition({20, 25});
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->SetSize({30, 4});
    box->SetTrigger(true);
    auto* other = w.Rival("Car_Enemy_1_c", {20, 40});
    other->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    w.Frames(1);
    ASSERT_TRUE(w.inPlay());
    EXPECT_NEAR(w.car().position().y, AIMove::kSetDownHeight, 1e-3);
}

// Rivals drive through the level objects, so they are not set down on one.
TEST(RivalActivation, ARivalOverALevelObjectIsSetDownOnTheGroundUnderIt) {
    Parked w(20, true);
    Slope(w, 0);
    auto* crate = w.world.CreateObject("crate");
    crate->SetLayer(w.Layer("LevelObject"));
    crate->SetPosition({20, 0.75f});
    crate->AddComponent<engine::BoxCollider>()->SetSize({8, 1.5f});
    w.Frames(1);
    ASSERT_TRUE(w.inPlay());
    EXPECT_NEAR(w.car().position().y, AIMove::kSetDownHeight, 1e-3);
}

TEST(RivalActivation, BeforeTheStartRivalsStandBrakedAndParkedOnesStay) {
    Parked w(20, true);
    Slope(w, 0);
    auto* far = w.Rival("Car_Enemy_1_a", {150, AIMove::kParkedHeight});
    w.Seconds(1);
    EXPECT_TRUE(w.inPlay());
    EXPECT_FALSE(w.rival->Enabled());
    EXPECT_FLOAT_EQ(far->gameObject().position().x, 150);
    w.race->StartRace();
    w.Frames(1);
    EXPECT_TRUE(w.rival->Enabled());
    EXPECT_GT(far->gameObject().position().x, 150);
}

TEST(RivalActivation, AfterTheStartParkedRivalsAreCarriedFiveTimesFasterBehind) {
    struct Case {
        float x;
        float perSecond;
    };
    // An engine top speed of 1000 carries a rival 7 units a second, 35 while behind the camera.
    for (const Case c : {Case{-100, 35}, Case{100, 7}}) {
        SCOPED_TRACE(c.x);
        Parked w(c.x, true);
        Slope(w, 0);
        w.race->StartRace();
        w.Frames(1);
        ASSERT_FALSE(w.inPlay());
        w.rival->EngineModule->MaxSpeed = 1000;
        float before = w.car().position().x;
        w.Frames(30);
        EXPECT_NEAR(w.car().position().x - before, c.perSecond * 0.5f, 0.01);
        EXPECT_FLOAT_EQ(w.car().position().y, AIMove::kParkedHeight);
    }
}

TEST(RivalActivation, ADeadRivalIsDroppedAndLeavesTheTargets) {
    Parked w(20, true);
    Slope(w, 0);
    int entered = 0, left = 0;
    w.move->EnterTarget = [&](engine::Object&) { ++entered; };
    w.move->ExitTarget = [&](engine::Object&) { ++left; };
    w.race->StartRace();
    w.Frames(1);
    ASSERT_EQ(w.move->aiCars.size(), 1u);
    ASSERT_EQ(entered, 1);
    w.rival->SetDamage(100);
    w.Frames(1);
    EXPECT_TRUE(w.move->aiCars.empty());
    EXPECT_EQ(left, 1);
}

TEST(RivalActivation, SetDownTurnFollowsTheGroundAndIsUprightOnTheLevel) {
    EXPECT_FLOAT_EQ(AIMove::SetDownAngle({0, 0}, {4, 0}), 360);
    EXPECT_NEAR(AIMove::SetDownAngle({0, 0}, {4, 4}), 45, 1e-3);
    EXPECT_FLOAT_EQ(AIMove::SetDownAngle({1, 1}, {1, 1}), 237.2957763671875f);
}

TEST(RivalActivation, BonusBehaviourGoesByTheSceneNamesThirdCharacter) {
    for (auto [name, bonus] : {std::pair{"1_4", true}, std::pair{"3_6", true}, std::pair{"2_3", false},
                               std::pair{"1_10", false}, std::pair{"1_x", false}, std::pair{"1_", false}})
        EXPECT_EQ(AIMove::IsBonusScene(name), bonus) << name;
}

}  // namespace

namespace {

TEST(RivalActivation, OnABonusLevelRivalsFirstComeFromBehind) {
    rivals_test::RivalWorld w;
    Car2DAIController* rival = nullptr;
    // The arena "1_4": its scene name makes it a bonus level.
    w.world.scenes().Register("1_4", [&](engine::World&) {
        Slope(w, 0, -100, 400);
        w.Race(0);
        rival = w.Rival("Car_Enemy_1_a", {20, grumbold::AIMove::kParkedHeight});
        w.Activation(0);
    });
    w.world.scenes().LoadScene("1_4");
    w.world.scenes().ProcessPendingLoads();
    ASSERT_NE(rival, nullptr);
    w.race->StartRace();
    w.Seconds(1);
    // Ahead of the camera and never in play: parked where it was.
    EXPECT_FALSE(rival->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rival->gameObject().position().x, 20);
    // Once the camera is more than the window past it, it comes into play at its own x, behind.
    w.camera->SetPosition({57, 5});
    w.Frames(1);
    EXPECT_FALSE(rival->gameObject().activeSelf());
    w.camera->SetPosition({58, 5});
    w.Frames(1);
    EXPECT_TRUE(rival->gameObject().activeSelf());
    EXPECT_NEAR(rival->gameObject().position().x, 20, 0.5);
    EXPECT_TRUE(rival->Enabled());
}

}  // namespace
