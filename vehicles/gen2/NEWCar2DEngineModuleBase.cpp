/*
 * Drives a car by putting torque on its wheels, either through calls to Move or from a routine
 * that calls Move each frame for an AI car. Both Init variants need at least one live wheel before
 * the module counts as initialised, and Move and Break do nothing until then.
 */
#include "vehicles/gen2/NEWCar2DEngineModuleBase.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/modules/Difficulty.h"

#include <cmath>

namespace grumbold {

bool NEWCar2DEngineModuleBase::SetWheels(const std::vector<engine::Rigidbody*>& wheels) {
    std::vector<engine::Handle<engine::Rigidbody>> live;
    for (auto* w : wheels)
        if (w) live.emplace_back(w);
    if (live.empty()) {
        engine::Log::Error("NEWCar2DEngineModuleBase: no wheels to drive; the engine stays off");
        return false;
    }
    Wheels = std::move(live);
    return true;
}

void NEWCar2DEngineModuleBase::Init(const std::vector<engine::Rigidbody*>& wheels) {
    if (SetWheels(wheels)) SetModuleInited(true);
}

void NEWCar2DEngineModuleBase::InitAI(const std::vector<engine::Rigidbody*>& wheels, int) {
    // StartAI tests this flag, so it has to be set before the module is marked as initialised.
    isAI = true;
    if (SetWheels(wheels)) SetModuleInited(true);
}

// Scales the current values in place, so each further call multiplies again; IsConfigured keeps
// the AI routine from applying the factor a second time.
void NEWCar2DEngineModuleBase::ChangeDifficult(int dif) {
    const float f = DifficultyFactor(dif);
    MaxSpeed *= f;
    Torque *= f;
    IsConfigured = true;
}

void NEWCar2DEngineModuleBase::Break(bool onoff) {
    if (!moduleInited()) return;
    for (auto& h : Wheels)
        if (auto* w = h.Get()) w->SetFreezeRotation(onoff);
}

void NEWCar2DEngineModuleBase::Move(float direction) {
    if (!moduleInited() || !moduleEnabled()) return;
    if (auto* first = Wheels.empty() ? nullptr : Wheels[0].Get()) Speed = std::fabs(first->angularVelocity());
    for (auto& h : Wheels) {
        auto* wheel = h.Get();
        if (!wheel) continue;
        const float a = wheel->angularVelocity();
        // Forward drive turns the wheels negative. With MaxSpeed 500 and direction 1, a wheel at
        // -400 still gets torque, while one at -600 gets none and is left to roll.
        if ((direction < 0 && a < MaxSpeed) || (direction > 0 && a > -MaxSpeed))
            wheel->AddTorque(-direction * Torque * 100.0f);
    }
}

void NEWCar2DEngineModuleBase::StartAI() {
    if (isAI && moduleInited()) StartRoutineOnce(ai_, AIEngine());
}

engine::Routine NEWCar2DEngineModuleBase::AIEngine() {
    if (!IsConfigured) ChangeDifficult(Difficult);
    // Disabling the module ends this loop, and the enable hook starts the routine again through
    // StartAI.
    while (moduleEnabled()) {
        Move(static_cast<float>(Dir));
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
