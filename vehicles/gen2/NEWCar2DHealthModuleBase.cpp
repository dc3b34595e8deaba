/*
 * Keeps the health gauge and turns changes into a percentage for DetailDamage. Damage, healing and
 * re-enabling all pass through ChangeHealth, which clamps the content, reports it and then drops a
 * tiny remainder to zero. Init must run first, because ChangeHealth ignores calls before it.
 */
#include "vehicles/gen2/NEWCar2DHealthModuleBase.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace grumbold {

void NEWCar2DHealthModuleBase::Init(std::function<void(float)> _action, std::function<void()> callback) {
    DetailDamage = std::move(_action);
    Barrel& gauge = _Barrel();
    gauge.callback = std::move(callback);
    gauge.MaxValue = BaseValue;
    gauge.SetValue(BaseValue);
    SetModuleInited(true);
}

void NEWCar2DHealthModuleBase::UpdateModuleValue(float hpsetings) {
    Barrel& gauge = _Barrel();
    gauge.MaxValue = hpsetings;
    gauge.SetValue(hpsetings);
    OnHealthChange();
}

// With a maximum of 200, an addhealth of 25 becomes 200 / 100 * 25 = 50 units.
void NEWCar2DHealthModuleBase::IncreaseHealth(float addhealth) { ChangeHealth(_Barrel().MaxValue / 100.0f * addhealth); }

void NEWCar2DHealthModuleBase::ChangeHealth(float dmg) {
    if (!moduleInited() || !moduleEnabled()) return;
    Barrel& gauge = _Barrel();
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined with
    // reversed bounds.
    gauge.SetValue(std::clamp(gauge.Value() + dmg, 0.0f, std::max(gauge.MaxValue, 0.0f)));
    CheckElementHealth();
    OnHealthChange();
}

void NEWCar2DHealthModuleBase::CheckElementHealth() {
    if (!DetailDamage) return;
    const Barrel& gauge = _Barrel();
    DetailDamage(gauge.MaxValue > 0 ? gauge.Value() / gauge.MaxValue * 100.0f : 0.0f);
}

void NEWCar2DHealthModuleBase::OnHealthChange() {
    Barrel& gauge = _Barrel();
    if (moduleEnabled() && gauge.Value() < kNoHealth) gauge.SetValue(0);
}

}  // namespace grumbold
