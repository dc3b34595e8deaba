/*
 * Pushes the car's bodies along a direction that turns with the first body, as long as the gauge
 * has something left. UsePower passes the on/off state to the gauge and pushes once per call, so a
 * lasting push needs repeated calls. For a rival's car, a routine makes those calls, one per fixed
 * step, from a full gauge down to a nearly empty one.
 */
#include "vehicles/modules/Car2DPowerModuleBase.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "vehicles/modules/Difficulty.h"

#include <cmath>
#include <string>

namespace grumbold {

engine::Vec2 Car2DPowerModuleBase::PowerDirection() const {
    if (Body.empty()) return {};
    auto* first = Body[0].Get();
    if (!first) return {};
    float z = first->gameObject().rotation();
    // Angle counts clockwise and body rotation counter-clockwise, hence the subtraction, with sine
    // for x and cosine for y. Angle 3 on a level body gives (1, 0); with the body at 30 degrees,
    // theta is 60 and the push is about (0.87, 0.5).
    float theta = (_angle() - z) * engine::kDegToRad;
    return {std::sin(theta), std::cos(theta)};
}

void Car2DPowerModuleBase::SetBodies(const std::vector<engine::Rigidbody*>& bodyes) {
    Body.clear();
    for (auto* b : bodyes) Body.emplace_back(b);
}

void Car2DPowerModuleBase::Init(const std::vector<engine::Rigidbody*>& bodyes) {
    SetBodies(bodyes);
    barrel.Value = barrel.MaxValue;
    Inited = true;
    barrel.Start();
}

void Car2DPowerModuleBase::InitAI(const std::vector<engine::Rigidbody*>& bodyes, int diff) {
    SetBodies(bodyes);
    barrel.Start();
    Difficult = diff;
    Inited = true;
    StartCourotine(AIPower());
}

void Car2DPowerModuleBase::UpdateModuleValue(float coefficient) {
    barrel.MaxValue = coefficient;
    barrel.Value = barrel.MaxValue;
}

void Car2DPowerModuleBase::ChangeDifficult(int dif) {
    if (dif != 1 && dif != 2) return;
    float f = DifficultyFactor(dif);
    Power *= f;
    barrel.MaxValue *= f;
    if (dif == 1 && barrel.UsageValue > barrel.MaxValue) barrel.UsageValue = barrel.MaxValue;
    // A shorter time means a faster refill: 5 seconds become 4.
    if (barrel.Restore) barrel.RestoreTime *= 0.8f;
}

void Car2DPowerModuleBase::UsePower(bool on) {
    if (!Enabled || !Inited) return;
    isUsed = on;
    barrel.Use(on);
    if (!on) return;
    if (Body.empty()) {
        engine::Log::Warning(std::string(TypeName()) + " no rigidBody!");
        return;
    }
    // A gauge this low counts as empty: it is set to zero and no push follows.
    if (std::fabs(barrel.Value) < 0.05f) {
        barrel.Value = 0;
        return;
    }
    UsePowerImmediately();
}

void Car2DPowerModuleBase::UsePowerImmediately() {
    engine::Vec2 dir = PowerDirection();
    // Scaling by mass gives light and heavy bodies the same acceleration under ForceMode::Force,
    // so the car is pushed as a whole.
    for (auto& handle : Body)
        if (auto* body = handle.Get()) body->AddForce(dir * Power * body->mass(), _forceMode);
}

engine::Routine Car2DPowerModuleBase::AIPower() {
    ChangeDifficult(Difficult);
    bool used = false;
    for (;;) {
        if (Body.empty() || !Body[0].Get()) co_return;
        if (!Enabled) co_await engine::NextFrame();
        float v = barrel.Value;
        // used remembers that a burst is running. With a maximum of 100 and a usage of 5, pushing
        // starts at 100, goes on while the gauge is above 5, stops below 5 and waits for a full
        // gauge again.
        if (v >= barrel.MaxValue && !used) {
            used = true;
            UsePower(true);
            co_await engine::NextFixedStep();
            continue;
        }
        if (v > barrel.UsageValue && used) {
            UsePower(true);
        } else if (v < barrel.UsageValue) {
            UsePower(false);
            used = false;
        }
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
