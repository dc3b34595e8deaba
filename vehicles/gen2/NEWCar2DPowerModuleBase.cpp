/*
 * Pushes the car's bodies while the turbo fires and tells the gauge whether it is in use. UsePower
 * only decides isUsed; the push comes from Step on a later Update, which also passes the flag to
 * the gauge. The AI routine works through the same UsePower, but on physics steps. Init or InitAI
 * has to supply the bodies before anything can fire.
 */
#include "vehicles/gen2/NEWCar2DPowerModuleBase.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/modules/Difficulty.h"

#include <cmath>
#include <string>

namespace grumbold {

engine::Vec2 NEWCar2DPowerModuleBase::PowerDirection() const {
    auto* first = Body.empty() ? nullptr : Body[0].Get();
    if (!first) return {};
    // An Angle of 3 is 90 degrees; with the first body unrotated this gives (sin 90, cos 90) = (1,
    // 0). Subtracting the body's rotation makes the push turn with the car.
    const float a = (_angle() - first->gameObject().rotation()) * engine::kDegToRad;
    return engine::Vec2{std::sin(a), std::cos(a)} * static_cast<float>(Dir);
}

bool NEWCar2DPowerModuleBase::SetBodies(const std::vector<engine::Rigidbody*>& bodies) {
    std::vector<engine::Handle<engine::Rigidbody>> live;
    for (auto* b : bodies)
        if (b) live.emplace_back(b);
    if (live.empty()) {
        engine::Log::Error(std::string(TypeName()) + " no rigidBody!");
        // UsePower tests this flag too, so the same line is not logged again from there.
        saidNoBody_ = true;
        return false;
    }
    // Replaced only after the check, so a refused list leaves the earlier bodies in place.
    Body = std::move(live);
    return true;
}

void NEWCar2DPowerModuleBase::Init(const std::vector<engine::Rigidbody*>& bodies, std::function<void()> callback) {
    if (!SetBodies(bodies)) return;
    _Barrel().callback = std::move(callback);
    SetModuleInited(true);
}

void NEWCar2DPowerModuleBase::InitAI(const std::vector<engine::Rigidbody*>& bodies, std::function<void()> callback,
                                     int diff) {
    isAI = true;
    if (!SetBodies(bodies)) return;
    _Barrel().callback = std::move(callback);
    Difficult = diff;
    SetModuleInited(true);
    // StartAI tests the initialised flag, so it comes last. If the module is still disabled when
    // the routine runs, the routine ends at its loop and onModuleEnable starts it again.
    StartAI();
}

void NEWCar2DPowerModuleBase::UpdateModuleValue(float coefficient) {
    Barrel& gauge = _Barrel();
    gauge.MaxValue = coefficient * 100.0f;
    gauge.SetValue(gauge.MaxValue);
}

void NEWCar2DPowerModuleBase::ChangeDifficult(int dif) {
    // Set even for a value that scales nothing, so AIPower does not apply Difficult on top of an
    // explicit call. The factors below multiply the present values, so another call scales them
    // again.
    IsConfigured = true;
    if (dif != 1 && dif != 2) return;
    const float f = DifficultyFactor(dif);
    Barrel& gauge = _Barrel();
    Power *= f;
    gauge.MaxValue *= f;
    MinSpeedToUseAI *= f;
    // With UsageValue above MaxValue, even a full gauge would be too low for the AI to keep
    // firing.
    if (dif == 1 && gauge.UsageValue > gauge.MaxValue) gauge.UsageValue = gauge.MaxValue;
    if (gauge.Restore) gauge.RestoreTime *= 0.8f;
}

void NEWCar2DPowerModuleBase::UsePower(bool _isUse) {
    if (!moduleEnabled() || !moduleInited()) return;
    // Cleared first, so that every refusal below leaves the turbo off.
    isUsed = false;
    if (!_isUse) return;
    if (Body.empty()) {
        // Said once: the AI asks on every physics step.
        if (!saidNoBody_) engine::Log::Error(std::string(TypeName()) + " no rigidBody!");
        saidNoBody_ = true;
        return;
    }
    Barrel& gauge = _Barrel();
    if (std::fabs(gauge.Value()) < kMinContent) {
        gauge.SetValue(0);
        return;
    }
    isUsed = true;
}

void NEWCar2DPowerModuleBase::Step() {
    if (isUsed) UsePowerImmediately();
    // Reads the handle instead of calling _Barrel(), so that a step never adds a gauge.
    if (auto* gauge = _barrel.Get()) gauge->isUse = isUsed;
}

void NEWCar2DPowerModuleBase::UsePowerImmediately() {
    const float frameTime = static_cast<float>(world().time().deltaTime);
    const engine::Vec2 push = PowerDirection() * Power * frameTime;
    for (auto& h : Body)
        if (auto* body = h.Get()) body->AddForce(push * body->mass(), _forceMode);
}

void NEWCar2DPowerModuleBase::onModuleDisable() {
    isUsed = false;
    if (auto* gauge = _barrel.Get()) gauge->isUse = false;
}

void NEWCar2DPowerModuleBase::StartAI() {
    if (isAI && moduleInited()) StartRoutineOnce(ai_, AIPower());
}

engine::Routine NEWCar2DPowerModuleBase::AIPower() {
    if (!IsConfigured) ChangeDifficult(Difficult);
    bool firing = false;
    while (moduleEnabled()) {
        const Barrel& gauge = _Barrel();
        const float content = gauge.Value();
        if (content != 0) {
            // Two thresholds keep the turbo from flickering. With MaxValue 100 and UsageValue 20
            // it starts at 100, goes on while the content is above 20 and stops below 20; a gauge
            // refilling through 50 changes nothing.
            if (content >= gauge.MaxValue && !firing) {
                firing = true;
                UsePower(true);
            } else if (content > gauge.UsageValue && firing) {
                UsePower(true);
            } else if (content < gauge.UsageValue) {
                UsePower(false);
                firing = false;
            }
        }
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
