/*
 * Launches the bodies its owner hands in, picks their targets and pays from an ammunition gauge.
 * Both Fire overloads go through FireOnce, which checks and launches but takes nothing from the
 * gauge; they pay one unit once the first shot has left, and Volley sends the rest without paying.
 * Target stores its latest choice in newTarget, renewed when the target list changes and when an
 * item with an IItemBase is launched. The AI routine only watches the main car and logs.
 */
#include "vehicles/gen2/NEWCar2DWeaponModuleBase.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/interfaces/IItemBase.h"
#include "vehicles/modules/NearestTarget.h"

#include <algorithm>

namespace grumbold {

void NEWCar2DWeaponModuleBase::Init(engine::Object* muzzle, std::function<void()> callback,
                                    std::function<void(engine::Object&)> shootCallback) {
    if (!muzzle) {
        engine::Log::Error("NEWCar2DWeaponModuleBase: no muzzle to fire from; the weapon stays off");
        return;
    }
    _Barrel().callback = std::move(callback);
    ShootCallback = std::move(shootCallback);
    Body = muzzle;
    SetModuleInited(true);
}

void NEWCar2DWeaponModuleBase::InitAI(engine::Object* muzzle, int rocketType, float radius, engine::Object* mainCar,
                                      std::function<void()> callback) {
    // Leaves before SetModuleInited, so this call neither readies the launcher nor starts the AI.
    if (rocketType < 0) {
        _Barrel().SetValue(0);
        return;
    }
    if (!muzzle) {
        engine::Log::Error("NEWCar2DWeaponModuleBase: no muzzle to fire from; the weapon stays off");
        return;
    }
    _Barrel().callback = std::move(callback);
    Body = muzzle;
    if (mainCar) Targets.emplace_back(mainCar);
    MainCar = mainCar;
    Radius = radius;
    isAI = true;
    SetModuleInited(true);
    StartAI();
}

engine::Object* NEWCar2DWeaponModuleBase::Target() {
    engine::Object* choice = NearestTarget(Targets, &gameObject());
    newTarget = choice;
    return choice;
}

void NEWCar2DWeaponModuleBase::AddTarget(engine::Object* target) {
    if (target) Targets.emplace_back(target);
    Target();
}

void NEWCar2DWeaponModuleBase::RemoveTarget(engine::Object* target) {
    // A handle whose object has gone yields null, so passing null clears out the dead targets.
    std::erase_if(Targets, [target](const engine::Handle<engine::Object>& h) { return h.Get() == target; });
    Target();
}

bool NEWCar2DWeaponModuleBase::FireOnce(engine::Rigidbody* item, engine::Vec2 muzzle, engine::Vec2 direction,
                                        std::optional<float> force) {
    // Any content above zero is enough here, so 0.5 still lets a shot go, whereas MainCarInRange
    // asks for a whole unit.
    if (!item || !moduleInited() || !moduleEnabled() || _Barrel().Value() <= 0) return false;
    const float f = force ? *force : StartPower;
    engine::Object& shot = item->gameObject();
    shot.SetPosition(muzzle);
    // Moved first and activated second, so the item does not come alive at its old place.
    if (!shot.activeSelf()) shot.SetActive(true);
    // Setting the velocity discards whatever the item had, so it must precede Go and the push. The
    // shot starts with the muzzle's own speed and the force comes on top.
    if (auto* m = Body.Get())
        if (auto* muzzleBody = m->GetComponent<engine::Rigidbody>()) item->SetVelocity(muzzleBody->velocity());
    if (auto* launchable = shot.GetComponent<IItemBase>()) launchable->Go(muzzle, Target(), false);
    item->AddForce(direction * f);
    if (ShootCallback) ShootCallback(shot);
    return true;
}

void NEWCar2DWeaponModuleBase::Fire(engine::Rigidbody* item, engine::Vec2 muzzle, engine::Vec2 direction,
                                    std::optional<float> force) {
    if (FireOnce(item, muzzle, direction, force)) _Barrel().Use(1.0f);
}

void NEWCar2DWeaponModuleBase::Fire(const std::vector<engine::Rigidbody*>& items, int shotsPerSecond,
                                    engine::Vec2 muzzle, engine::Vec2 direction, std::optional<float> force) {
    if (items.empty()) return;
    const bool left = FireOnce(items[0], muzzle, direction, force);
    if (items.size() > 1) {
        // Handles are kept because an item may be destroyed during the waits; Get then gives null
        // and FireOnce refuses it.
        std::vector<engine::Handle<engine::Rigidbody>> rest(items.begin() + 1, items.end());
        // Five shots a second give a gap of 0.2 s; a rate of zero or less gives 0 instead of a
        // division by zero.
        const double gap = shotsPerSecond > 0 ? 1.0 / shotsPerSecond : 0.0;
        StartRoutine(Volley(std::move(rest), gap, muzzle, direction, force));
    }
    // With a gap above zero the later items are tested after this payment: a content of 1 lets the
    // first one go, and the others are refused unless the gauge has refilled.
    if (left) _Barrel().Use(1.0f);
}

engine::Routine NEWCar2DWeaponModuleBase::Volley(std::vector<engine::Handle<engine::Rigidbody>> items, double gap,
                                                 engine::Vec2 muzzle, engine::Vec2 direction,
                                                 std::optional<float> force) {
    // Muzzle point and direction stay as they were at the call, even if the car moves on, while
    // FireOnce checks the module and gauge afresh for each item.
    for (const auto& item : items) {
        co_await engine::WaitSeconds(gap);
        FireOnce(item.Get(), muzzle, direction, force);
    }
}

bool NEWCar2DWeaponModuleBase::MainCarInRange() const {
    const engine::Object* car = MainCar.Get();
    const engine::Object* muzzle = Body.Get();
    // Read through the handle, since this const method must not add a gauge; having none counts as
    // having no ammunition.
    const Barrel* gauge = _barrel.Get();
    if (!car || !muzzle || !gauge || !moduleEnabled() || gauge->Value() < 1) return false;
    // Ahead means a larger x. With a Radius of 10 and the muzzle at x 0, a car level with it at 8
    // counts, but one at -8 does not.
    return engine::Vec2::Distance(muzzle->position(), car->position()) <= Radius &&
           muzzle->position().x < car->position().x;
}

void NEWCar2DWeaponModuleBase::StartAI() {
    if (isAI && moduleInited()) StartRoutineOnce(ai_, AI());
}

engine::Routine NEWCar2DWeaponModuleBase::AI() {
    // Said once each time the car comes into range, not on every frame it stays there.
    bool inRange = false;
    // Disabling ends the watch. The next one begins with inRange false, so a car still in range is
    // announced again.
    while (moduleEnabled()) {
        const bool now = MainCarInRange();
        if (now && !inRange) engine::Log::Error(kAIShootLine);
        inRange = now;
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
