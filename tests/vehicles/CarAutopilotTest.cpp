// The autopilot's rotate key in the air: a back flip held over the roof to
// its end, and a truck on its roof turned back to level and no further.
#include "VehicleWorld.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/CarAutopilot.h"
#include "vehicles/sensing/CarObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Mission = grumbold::CarAutopilot::Mission;

/// The fully upgraded first truck high over flat ground, its flips counted.
struct HighDrop : vehicles_test::VehicleWorld {
    grumbold::Car2DController* car = nullptr;
    std::vector<int> flips;

    HighDrop() {
        Ground(0, 400);
        car = Car(0, 5, {0, 40});
        auto* observer = car->gameObject().AddComponent<grumbold::CarObserver>();
        observer->OnFlipevent.Add([this](std::int8_t n) { flips.push_back(n); });
    }

    bool OnWheels() const {
        for (const auto& w : car->Wheels)
            if (w.CollNum > 0) return true;
        return false;
    }
    float Tilt() const { return engine::WrapAngle(car->gameObject().rotation()); }

    /// Held weightless where it is, turned back-flip-wise until it is upside
    /// down: a truck on its roof in the air.
    void TurnOntoItsRoof() {
        const auto bodies = car->gameObject().GetComponentsInChildren<engine::Rigidbody>();
        for (auto* b : bodies) b->SetGravityScale(0), b->SetVelocity({0, 0});
        for (int i = 0; i < 3 * 60 && std::fabs(Tilt()) < 160; ++i) {
            car->rotationUse = -1;
            Frames(1);
        }
        car->rotationUse = 0;
        for (auto* b : bodies) b->SetGravityScale(1), b->SetVelocity({0, 0});
    }

    /// The autopilot drives, playing for `mission`, until the truck has stood
    /// on its wheels for half a second (or 20 seconds have gone).
    void Drive(Mission mission) {
        auto* pilot = car->gameObject().AddComponent<grumbold::CarAutopilot>();
        pilot->SetMission(mission);
        int standing = 0;
        for (int i = 0; i < 20 * 60 && standing < 30; ++i) {
            Frames(1);
            standing = OnWheels() && std::fabs(Tilt()) < 45 ? standing + 1 : 0;
        }
        ASSERT_EQ(standing, 30) << "the truck stands on its wheels; tilt " << Tilt();
    }
};

TEST(CarAutopilot, AFlipsDriverHoldsOneBackFlipOverTheRoofAndLandsOnItsWheels) {
    HighDrop d;
    d.Drive(Mission::Flips);
    EXPECT_EQ(d.flips, std::vector<int>{-1});
}

TEST(CarAutopilot, ATruckOnItsRoofInTheAirIsTurnedBackToLevelNotRoundAndRound) {
    HighDrop d;
    d.TurnOntoItsRoof();
    ASSERT_GE(std::fabs(d.Tilt()), 150);
    d.flips.clear();
    d.Drive(Mission::Coins);
    EXPECT_TRUE(d.flips.empty()) << "flips turned on the way down: " << d.flips.size();
}

}  // namespace
