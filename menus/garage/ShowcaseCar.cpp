/*
 * Puts a player car on show and keeps it still. Spawn creates the car from its template, gives it
 * its start values and brakes it; RestWhenSettled then watches its bodies frame by frame and puts
 * them to sleep once they have calmed down. WheelBottom measures the posed car, so that a caller
 * can tell where its wheels reach.
 */
#include "menus/garage/ShowcaseCar.h"

#include "core/data/CarsValues.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/Car2DController.h"
#include "vehicles/CarDataFiles.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ShowcaseCar {

grumbold::Car2DController* Spawn(engine::World& world, int car, engine::Vec2 at) {
    const std::string name = "Car_Player_" + std::to_string(car);
    if (!world.templates().Has(name)) {
        engine::Log::Warning("showcase: no template \"" + name + "\"; no car on show");
        return nullptr;
    }
    const auto start = grumbold::LoadRequiredDataFile<SerializableClasses::CarsValues::StartData>("CarStartValue_" +
                                                                                         std::to_string(car));
    engine::Object* o = world.templates().Instantiate(name, at);
    // Each lookup tolerates a failed one before it, so a single test below covers every case. A
    // car that fails it is destroyed, and no half-built object stays in the world.
    auto* controller = o ? o->GetComponent<grumbold::Car2DController>() : nullptr;
    auto* body = controller ? controller->GetComponent<engine::Rigidbody>() : nullptr;
    const auto wheels = controller ? controller->WheelsRigitbodies() : std::vector<engine::Rigidbody*>{};
    if (!start || !body || wheels.size() < 2) {
        engine::Log::Warning("showcase: \"" + name + "\" cannot be put on show");
        if (o) world.Destroy(o);
        return nullptr;
    }
    o->SetActive(true);
    // The car stands still and silent: nothing reads the keys for it.
    controller->Enabled(false);
    controller->SetEnabled(false);
    // The springs receive this car's own start values before Init is given the body and wheels.
    controller->SuspensionModule->SetStartValues(start->_suspansion);
    controller->SuspensionModule->Init(body, wheels);
    auto& engineModule = *controller->EngineModule;
    engineModule.Init(wheels);
    // Set before Break is called, so that the brake already finds it.
    engineModule.IsBreak2Wheels = true;
    engineModule.Break(true);
    return controller;
}

namespace {

// A car whose bodies all move slower than this (units and degrees a
// second) for so many frames in a row has settled.
constexpr float kSettledSpeed = 0.05f;
constexpr float kSettledTurn = 1.0f;
constexpr int kSettledFrames = 30;

}  // namespace

engine::Routine RestWhenSettled(engine::Handle<grumbold::Car2DController> car) {
    int still = 0;
    for (;;) {
        co_await engine::NextFrame();
        auto* controller = car.Get();
        if (!controller) co_return;
        const auto bodies = controller->gameObject().GetComponentsInChildren<engine::Rigidbody>();
        const bool shaking = controller->SuspensionModule && controller->SuspensionModule->isShake;
        const bool asleep = std::all_of(bodies.begin(), bodies.end(), [](auto* b) { return b->IsSleeping(); });
        const bool slow = std::all_of(bodies.begin(), bodies.end(), [](auto* b) {
            return b->velocity().Length() < kSettledSpeed && std::fabs(b->angularVelocity()) < kSettledTurn;
        });
        // Counts calm frames in a row; a single restless one starts again from 0. Bodies already
        // asleep also hold the count at 0, so they are not put to sleep over and over.
        still = shaking || asleep || !slow ? 0 : still + 1;
        if (still < kSettledFrames) continue;
        for (auto* b : bodies) b->Sleep();
        still = 0;
    }
}

float WheelBottom(grumbold::Car2DController& car) {
    const float origin = car.gameObject().position().y;
    // Starting from 0 keeps the result from being positive. With the origin at -6000, a wheel at
    // -6001 and a radius of 0.5, it is -1.5.
    float bottom = 0;
    for (auto* wheel : car.WheelsRigitbodies()) {
        const auto* circle = wheel->gameObject().GetComponent<engine::CircleCollider>();
        bottom = std::min(bottom, wheel->gameObject().position().y - (circle ? circle->radius() : 0) - origin);
    }
    return bottom;
}

}  // namespace ShowcaseCar
