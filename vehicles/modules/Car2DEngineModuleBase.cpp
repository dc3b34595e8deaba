/*
 * Turns a drive request into wheel torque and locks wheels for braking. Wheels are held as handles
 * and looked up at each use, since one may vanish during play. Move and Break do nothing until a
 * set-up call has set Inited; InitAI also starts a routine that calls Move(1) each fixed step
 * while Enabled.
 */
#include "vehicles/modules/Car2DEngineModuleBase.h"

#include "engine/physics/Rigidbody.h"
#include "vehicles/modules/Difficulty.h"

#include <cmath>

namespace grumbold {

void Car2DEngineModuleBase::SetWheels(const std::vector<engine::Rigidbody*>& wheels) {
    Wheels.clear();
    for (auto* w : wheels) Wheels.emplace_back(w);
}

void Car2DEngineModuleBase::Init(const std::vector<engine::Rigidbody*>& wheels) {
    SetWheels(wheels);
    Inited = true;
    BaseMaxSpeed = MaxSpeed;
}

// Scales the current values, so repeated calls compound.
void Car2DEngineModuleBase::ChangeDifficult(int dif) {
    float f = DifficultyFactor(dif);
    MaxSpeed *= f;
    Torque *= f;
}

void Car2DEngineModuleBase::Break(bool onoff) {
    if (!Inited) return;
    if (!Wheels.empty())
        if (auto* w = Wheels[0].Get()) w->SetFreezeRotation(onoff);
    if (IsBreak2Wheels && Wheels.size() > 1)
        if (auto* w = Wheels[1].Get()) w->SetFreezeRotation(onoff);
}

void Car2DEngineModuleBase::Move(float direction) {
    if (!Inited || !Enabled || Wheels.empty()) return;
    auto* first = Wheels[0].Get();
    if (!first) return;
    Speed = std::fabs(first->angularVelocity());
    for (auto& handle : Wheels) {
        auto* wheel = handle.Get();
        if (!wheel) continue;
        float a = wheel->angularVelocity();
        // The limit applies only in the driven direction: with MaxSpeed 1000 and direction 1, a
        // wheel at -999 still gets torque, one at -1000 gets none, and one spinning backwards is
        // always pushed.
        if ((direction < 0 && a < MaxSpeed) || (direction > 0 && a > -MaxSpeed))
            wheel->AddTorque(-direction * Torque * 100.0f);
    }
}

void Car2DEngineModuleBase::InitAI(const std::vector<engine::Rigidbody*>& wheels, int) {
    SetWheels(wheels);
    StartCourotine(AIEngine());
    Inited = true;
}

engine::Routine Car2DEngineModuleBase::AIEngine() {
    ChangeDifficult(Difficult);
    for (;;) {
        if (Wheels.empty() || !Wheels[0].Get()) co_return;
        if (Enabled) Move(1);
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
