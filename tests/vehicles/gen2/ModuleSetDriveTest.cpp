// A truck put together from the second module set on the rolling hills and
// left to its AI for a simulated minute: it drives on and stays on its
// wheels, its turbo drains from full and refills, the rival's launcher
// notices a parked car once as it passes, and the recorded drive replays on
// a ghost along the same path; a shorter record after it stands on its own
// last shown frame, the replay going on where the minute's stopped.
#include "tests/vehicles/gen2/Gen2Rig.h"
#include "vehicles/gen2/NEWCar2DEngineModuleBase.h"
#include "vehicles/gen2/NEWCar2DGhostModuleBase.h"
#include "vehicles/gen2/NEWCar2DHealthModuleBase.h"
#include "vehicles/gen2/NEWCar2DPowerModuleBase.h"
#include "vehicles/gen2/NEWCar2DSuspensionModuleBase.h"
#include "vehicles/gen2/NEWCar2DWeaponModuleBase.h"
#include "vehicles/gen2/NEWCarComponentDamage.h"
#include "vehicles/ghost/GhostRecord.h"
#include "vehicles/sim/TestTracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace grumbold;
using gen2_test::Vec2;

constexpr const char* kKey = "1_3_0";

/// The pose of its object after every physics step, and once at its start.
struct StepSampler : engine::Component {
    std::vector<GhostRecord::Frame> poses;
    void Start() override {
        Sample();
        StartRoutine(Run());
    }
    void Sample() { poses.push_back({gameObject().position().x, gameObject().position().y, gameObject().rotation()}); }
    engine::Routine Run() {
        for (;;) {
            co_await engine::NextFixedStep();
            Sample();
        }
    }
};

struct ModuleSetCar : vehicles_test::VehicleWorld {
    gen2_test::Truck truck;
    NEWCar2DEngineModuleBase* engine = nullptr;
    NEWCar2DSuspensionModuleBase* suspension = nullptr;
    NEWCar2DPowerModuleBase* power = nullptr;
    NEWCar2DWeaponModuleBase* weapon = nullptr;
    NEWCar2DHealthModuleBase* health = nullptr;
    NEWCar2DGhostModuleBase* ghost = nullptr;
    engine::Object* parked = nullptr;
    int turboChanges = 0;

    ModuleSetCar() {
        BuildTestTrack(world, TestTrack::Hills, 3000);
        truck = gen2_test::BuildTruck(*this, {0, 1.3f});
        auto& car = *truck.root;
        std::vector<engine::Rigidbody*> bodies{truck.body};

        suspension = car.AddComponent<NEWCar2DSuspensionModuleBase>();
        suspension->BodyMass = 4;
        suspension->WheelMass = 1.2f;
        suspension->SpringMass = 0.6f;
        suspension->Distance = 0.6f;
        suspension->MaxFriquency = 6.5f;  // the AI's set-up keeps the owner's frequency
        suspension->Damping = 0.45f;
        suspension->WheelsFriction = 0.95f;
        suspension->RotationAcceleration = 150;
        suspension->InitAI(truck.body, truck.wheels, 1);

        engine = car.AddComponent<NEWCar2DEngineModuleBase>();
        engine->MaxSpeed = 1550;
        engine->Torque = 30;
        engine->InitAI(truck.wheels, 1);

        power = car.AddComponent<NEWCar2DPowerModuleBase>();
        power->Power = 600;
        power->Angle = 3;
        power->UpdateModuleValue(1);
        auto& gauge = power->_Barrel();
        gauge.UsageValue = 20;
        gauge.Restore = true;
        gauge.RestoreTime = 10;
        power->InitAI(bodies, [this] { ++turboChanges; }, 1);

        // A car parked on the way, that the truck's launcher watches as a rival's would.
        parked = world.CreateObject("Parked");
        parked->SetPosition({260, 20});
        auto* muzzle = world.CreateObject("Muzzle", &car);
        muzzle->SetLocalPosition({1.8f, 0.6f});
        weapon = car.AddComponent<NEWCar2DWeaponModuleBase>();
        weapon->_Barrel().MaxValue = 5;
        weapon->_Barrel().SetValue(3);
        weapon->InitAI(muzzle, 0, 30, parked, {});

        health = car.AddComponent<NEWCar2DHealthModuleBase>();
        health->Init({}, {});
        auto* relay = truck.hull->AddComponent<NEWCarComponentDamage>();
        relay->Init(255);
        relay->ElementDamageEvent.Add([this](std::uint8_t, float m) { health->ChangeHealth(m); });

        ghost = car.AddComponent<NEWCar2DGhostModuleBase>();
        ghost->Init(truck.wheelObjects(), &car, kKey, 1, 1, 1, 1, 1, {-1, -1, -1, -1}, -1, 2);

        for (NEWCar2DModuleBase* m : std::initializer_list<NEWCar2DModuleBase*>{suspension, engine, power, weapon, health})
            m->SetModuleEnabled(true);
        ghost->StartRecording();
    }
};

/// What a minute's drive showed, frame by frame.
struct Drive {
    float distance = 0, upright = 0, health = 0;
    int bursts = 0, aiShoot = 0;
    float gaugeMax = 0, lowestWhileFiring = 1e9f, highestAfterBurst = 0;
    bool drainedWhileFiring = true;
    std::vector<GhostRecord::Frame> path;
    std::string record;
};

const Drive& MinuteDrive() {
    static const Drive drive = [] {
        Drive d;
        ModuleSetCar c;
        auto* sampler = c.truck.root->AddComponent<StepSampler>();
        sampler->Sample();  // the ghost's start recorded this pose already
        sampler->poses.erase(sampler->poses.begin());
        Barrel& gauge = c.power->_Barrel();
        d.gaugeMax = gauge.MaxValue;
        int upright = 0;
        const int frames = 60 * 60;
        bool was = false;
        float before = gauge.Value();
        for (int f = 0; f < frames; ++f) {
            c.world.RunFrame(vehicles_test::kFrame);
            if (std::fabs(engine::WrapAngle(c.truck.root->rotation())) < 90) ++upright;
            const bool firing = c.power->isUsed;
            if (firing && !was) ++d.bursts;
            if (firing) {
                d.lowestWhileFiring = std::min(d.lowestWhileFiring, gauge.Value());
                if (was && gauge.Value() > before + 1e-4f) d.drainedWhileFiring = false;
            } else if (d.bursts > 0) {
                d.highestAfterBurst = std::max(d.highestAfterBurst, gauge.Value());
            }
            was = firing;
            before = gauge.Value();
        }
        d.distance = c.truck.root->position().x;
        d.upright = static_cast<float>(upright) / frames;
        d.health = c.health->_Barrel().Value();
        for (const auto& l : c.log.lines) d.aiShoot += l == "error: AIShoot";
        c.ghost->SaveRecord();
        d.record = c.store.GetString(kKey);
        d.path = sampler->poses;
        return d;
    }();
    return drive;
}

TEST(Gen2Car, DrivenAMinuteByItsAIItGoesOnAndStaysOnItsWheels) {
    const Drive& d = MinuteDrive();
    EXPECT_GT(d.distance, 400) << "over the hills";
    EXPECT_GE(d.upright, 0.98f);
    EXPECT_GT(d.health, 0);
    EXPECT_EQ(d.aiShoot, 1) << "the parked car came into range once";
}

TEST(Gen2Car, ItsTurboDrainsWhileTheAIFiresItFromFullAndRefillsAfterwards) {
    const Drive& d = MinuteDrive();
    EXPECT_GE(d.bursts, 3) << "fired again each time the gauge was full";
    EXPECT_TRUE(d.drainedWhileFiring);
    EXPECT_LT(d.lowestWhileFiring, 25) << "down to about one second's usage";
    EXPECT_FLOAT_EQ(d.highestAfterBurst, d.gaugeMax) << "and full again";
}

/// A ghost car: a body and two wheels, no physics of its own.
struct GhostCar : vehicles_test::VehicleWorld {
    engine::Object* body = world.CreateObject("GhostCar");
    NEWCar2DGhostModuleBase* ghost = body->AddComponent<NEWCar2DGhostModuleBase>();
    StepSampler* sampler = nullptr;

    explicit GhostCar(const std::string& record) {
        store.SetString(kKey, record);
        std::vector<engine::Object*> wheels{world.CreateObject("Wheel", body), world.CreateObject("Wheel", body)};
        ghost->Init(wheels, body, kKey, 0, 0, 0, 0, 0, {-1, -1, -1, -1}, -1, 0);
    }
    void Play(int steps) {
        ghost->StartPlay();
        if (!sampler) sampler = body->AddComponent<StepSampler>();
        for (int s = 0; s < steps; ++s) world.RunFrame(0.02);
    }
};

void ExpectAlongThePath(const std::vector<GhostRecord::Frame>& shown, const std::vector<GhostRecord::Frame>& path,
                        std::size_t count) {
    ASSERT_GE(shown.size(), count);
    ASSERT_GE(path.size(), count);
    for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NEAR(shown[k].x, path[k].x, 0.006f);
        ASSERT_NEAR(shown[k].y, path[k].y, 0.006f);
        ASSERT_NEAR(std::fabs(engine::WrapAngle(shown[k].angle - path[k].angle)), 0, 0.51f);
    }
}

TEST(Gen2Car, ItsRecordedDriveReplaysOnAGhostAlongTheSamePath) {
    const Drive& d = MinuteDrive();
    auto record = GhostRecord::Parse(d.record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Header(), "1 1 1 1 1 0000 0 2");
    const std::size_t frames = record->frames.size();
    EXPECT_NEAR(static_cast<double>(frames), 3000, 2) << "one frame a physics step";

    GhostCar g(d.record);
    g.Play(static_cast<int>(frames) + 20);
    const std::size_t last = frames - 9;  // it stands on the tenth element from the end
    ExpectAlongThePath(g.sampler->poses, d.path, last + 1);
    EXPECT_NEAR(g.body->position().x, d.path[last].x, 0.006f) << "and stays on its last shown frame";
}

TEST(Gen2Car, AShorterRecordReplayedAfterTheMinuteStandsOnItsOwnLastShownFrame) {
    const Drive& d = MinuteDrive();
    GhostCar g(d.record);
    g.Play(3100);
    auto shorter = GhostRecord::Parse(d.record);
    ASSERT_TRUE(shorter);
    shorter->frames.resize(500);
    g.store.SetString(kKey, shorter->Text());
    g.sampler->poses.clear();
    g.Play(60);
    // The replay goes on from where the minute's stopped, past this record's
    // end: the ghost stands on its last shown frame, 500 - 9.
    ASSERT_FALSE(g.sampler->poses.empty());
    for (const auto& pose : g.sampler->poses) {
        EXPECT_NEAR(pose.x, d.path[491].x, 0.006f);
        EXPECT_NEAR(pose.y, d.path[491].y, 0.006f);
    }
}

}  // namespace
