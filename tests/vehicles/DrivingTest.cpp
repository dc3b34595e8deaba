// The cars driven by the autopilot over the test tracks, in short headless
// runs: they go forward and stay on their wheels, upgrades make them faster,
// the speed cap holds, and a run is the same every time.
#include "vehicles/sim/VehicleSim.h"

#include <gtest/gtest.h>

namespace {

using grumbold::RunVehicleSim;
using grumbold::TestTrack;
using grumbold::VehicleSimConfig;

VehicleSimConfig Sim(int car, TestTrack track, double seconds, int upgrades = 0) {
    VehicleSimConfig c;
    c.car = car;
    c.track = track;
    c.seconds = seconds;
    c.upgrades = upgrades;
    return c;
}

TEST(Driving, EveryCarDrivesOverTheHillsOnItsWheels) {
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(car);
        auto r = RunVehicleSim(Sim(car, TestTrack::Hills, 10));
        ASSERT_TRUE(r.built);
        EXPECT_GT(r.distance, 200) << "about 20 units a second at least";
        EXPECT_GE(r.upright, 0.95f);
        EXPECT_GT(r.health, 0);
    }
}

TEST(Driving, TopUpgradesTakeTheUpgradableCarsFarther) {
    for (int car : {0, 1, 4}) {
        SCOPED_TRACE(car);
        auto base = RunVehicleSim(Sim(car, TestTrack::Hills, 10, 0));
        auto top = RunVehicleSim(Sim(car, TestTrack::Hills, 10, 5));
        EXPECT_GT(top.distance, base.distance * 1.1f);
        EXPECT_GT(top.maxHealth, base.maxHealth);
    }
}

TEST(Driving, TheFixedBuildsIgnoreUpgrades) {
    for (int car : {2, 3}) {
        SCOPED_TRACE(car);
        auto base = RunVehicleSim(Sim(car, TestTrack::Hills, 4, 0));
        auto top = RunVehicleSim(Sim(car, TestTrack::Hills, 4, 5));
        EXPECT_FLOAT_EQ(top.distance, base.distance);
    }
}

TEST(Driving, OnRoughGroundTheSuspensionKeepsTheBodyOffTheRocks) {
    for (int car : {0, 1, 4}) {
        SCOPED_TRACE(car);
        auto r = RunVehicleSim(Sim(car, TestTrack::Rough, 10));
        EXPECT_GT(r.distance, 150);
        EXPECT_FLOAT_EQ(r.health, r.maxHealth) << "no hit reached the hull";
        EXPECT_GE(r.travel, 0.35f) << "the hubs worked through most of their travel";
        EXPECT_GE(r.grounded, 0.25f) << "the wheels keep coming back to the ground";
        EXPECT_GE(r.upright, 0.99f);
    }
}

TEST(Driving, EvenAFullTurboOnFlatGroundStopsAtTheSpeedCap) {
    // The tournament's prize with every upgrade: the strongest engine and nitro.
    auto r = RunVehicleSim(Sim(4, TestTrack::Flat, 6, 5));
    EXPECT_GT(r.topSpeed, 60);
    EXPECT_LE(r.topSpeed, 70.5f);
}

TEST(Driving, ARunIsTheSameEveryTime) {
    auto a = RunVehicleSim(Sim(1, TestTrack::Ramp, 5));
    auto b = RunVehicleSim(Sim(1, TestTrack::Ramp, 5));
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.topSpeed, b.topSpeed);
    EXPECT_EQ(a.health, b.health);
}

}  // namespace
