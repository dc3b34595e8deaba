#include "vehicles/CarAutopilot.h"

#include "engine/math/Vec2.h"
#include "engine/scene/Object.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"

namespace grumbold {

void CarAutopilot::Start() { car_ = GetComponent<Car2DController>(); }

bool CarAutopilot::Airborne() const {
    auto* car = car_.Get();
    if (!car || car->Wheels.empty()) return false;
    for (const auto& w : car->Wheels)
        if (w.CollNum > 0) return false;
    return true;
}

void CarAutopilot::Update() {
    auto* car = car_.Get();
    if (!car || !car->Enabled()) return;
    float tilt = engine::WrapAngle(car->gameObject().rotation());
    if (Airborne() && tilt > levelTolerance)
        car->rotationUse = 1;  // nose up: turn clockwise
    else if (Airborne() && tilt < -levelTolerance)
        car->rotationUse = -1;
    else
        car->rotationUse = 0;

    const auto& gauge = car->TurboModule->barrel;
    // Started on the ground, where the push goes into the track, not the sky.
    if (!turboOn_ && gauge.MaxValue > 0 && gauge.Value >= gauge.MaxValue && !Airborne()) turboOn_ = true;
    if (turboOn_ && gauge.Value < gauge.UsageValue) turboOn_ = false;
    car->turboUse = turboOn_;
}

}  // namespace grumbold
