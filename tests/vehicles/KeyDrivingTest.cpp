// Driving by the keys: the throttle is the truck's own (up adds nothing,
// down brakes), a rotate key held on the ground lifts the nose or the
// tail but never rolls the truck onto its roof, in the air it turns the truck
// at its full rate, and a truck scraping along on its roof is hardly hurt
// while a hard landing on it still is.
#include "engine/physics/Collision.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/damage/CarComponentDamage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DController;
using vehicles_test::VehicleWorld;

float Tilt(const Car2DController& car) { return engine::WrapAngle(car.gameObject().rotation()); }

TEST(KeyDriving, ARotateKeyHeldOnTheGroundNeverRollsTheTruck) {
    struct Case {
        int car;
        const char* key;
        double hold;
    };
    const Case cases[] = {
        {0, "Left", 0.5}, {0, "Right", 0.5}, {0, "Left", 2.0}, {0, "Right", 2.0},
        {1, "Left", 0.5}, {2, "Left", 1.0},  {3, "Left", 0.5}, {4, "Left", 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("car ") + std::to_string(c.car) + " " + c.key + " held " + std::to_string(c.hold) + " s");
        VehicleWorld w;
        w.Ground(0, 600);
        auto* car = w.Car(c.car, 0, {-500, 2.2f});
        ASSERT_NE(car, nullptr);
        w.Seconds(1.5);  // settled on its wheels and rolling
        float worst = 0;
        w.input->PushKey(c.key, true);
        for (int f = 0; f < static_cast<int>(c.hold * 60); ++f) {
            w.Frames(1);
            worst = std::max(worst, std::fabs(Tilt(*car)));
        }
        w.input->PushKey(c.key, false);
        for (int f = 0; f < 240; ++f) {
            w.Frames(1);
            worst = std::max(worst, std::fabs(Tilt(*car)));
        }
        EXPECT_LT(worst, 60.0f) << "the truck stood up past its balance";
        EXPECT_LT(std::fabs(Tilt(*car)), 15.0f) << "back on its wheels";
        EXPECT_FLOAT_EQ(car->HealthModule->Value, car->HealthModule->MaxValue);
    }
}

TEST(KeyDriving, TheThrottleIsTheTrucksOwnUpAddsNothingDownBrakes) {
    // How far the truck gets in four seconds on the flat with a key held.
    auto distance = [](const char* key) {
        VehicleWorld w;
        w.Ground(0, 600);
        auto* car = w.Car(0, 0, {-500, 2.2f});
        if (!car) return -1.0f;
        w.Seconds(0.5);
        const float from = car->gameObject().position().x;
        if (key) w.input->PushKey(key, true);
        w.Seconds(4);
        return car->gameObject().position().x - from;
    };
    const float alone = distance(nullptr), up = distance("Up"), down = distance("Down");
    ASSERT_GT(alone, 40) << "the truck drives itself";
    EXPECT_NEAR(up, alone, alone * 0.05f) << "up adds nothing";
    EXPECT_LT(down, alone * 0.5f) << "down brakes";
}

TEST(KeyDriving, InTheAirAHeldKeyTurnsTheTruckAtItsFullRate) {
    VehicleWorld w;
    w.physics->SetGravity({0, 0});
    auto* car = w.Car(0);
    const float rate = car->SuspensionModule->RotationAcceleration;
    w.input->PushKey("Left", true);
    w.Seconds(0.5);
    EXPECT_NEAR(Tilt(*car), rate * 0.5f, rate * 0.05f);
}

TEST(KeyDriving, AHitCountsTheSpeedAcrossTheContactNotAlongIt) {
    struct Case {
        const char* name;
        engine::Vec2 relative, normal;
        float impact;
    };
    const Case cases[] = {
        {"scraping along the ground on the roof", {-25, 0}, {0, 1}, 0},
        {"landing flat on the roof", {0, 8}, {0, 1}, 8},
        {"landing at a slant", {-20, 6}, {0, -1}, 6},
        {"head-on into a rival", {-12, 0}, {1, 0}, 12},
        {"no normal known: the whole speed", {3, 4}, {0, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Collision collision;
        collision.relativeVelocity = c.relative;
        collision.normal = c.normal;
        EXPECT_NEAR(grumbold::CarComponentDamage::ImpactSpeed(collision), c.impact, 1e-4f);
    }
}

TEST(KeyDriving, ATruckSlidingOnItsRoofIsHardlyHurt) {
    VehicleWorld w;
    w.Ground(0, 600);
    auto* car = w.Car(0, 0, {-400, 3.0f});
    ASSERT_NE(car, nullptr);
    car->gameObject().SetRotation(180);
    w.Frames(1);
    for (auto* body : car->gameObject().GetComponentsInChildren<engine::Rigidbody>()) body->SetVelocity({25, 0});
    w.Seconds(2);
    EXPECT_GT(std::fabs(Tilt(*car)), 120.0f) << "still on its roof";
    EXPECT_GT(car->HealthModule->Value, 0.8f * car->HealthModule->MaxValue);
}

}  // namespace
