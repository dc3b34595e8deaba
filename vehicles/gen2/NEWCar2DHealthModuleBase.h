#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/gen2/Barrel.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"
#include "vehicles/gen2/interfaces/NEWIHealthModule.h"

#include <functional>

namespace grumbold {

/// The second-generation health: one gauge for the whole car, reported in
/// percent of its maximum to DetailDamage after every change; a content
/// below 0.05 is taken as none. It raises no death or change events of its
/// own: the gauge's callback tells the owner.
class NEWCar2DHealthModuleBase : public NEWCar2DModuleBase, public NEWIHealthModule {
public:
    /// Health below this counts as none.
    static constexpr float kNoHealth = 0.05f;

    engine::Handle<Barrel> _barrel;
    std::function<void(float)> DetailDamage;
    float BaseValue = 100;  ///< the starting maximum

    /// The health gauge, added to the module's object on first use.
    Barrel& _Barrel() { return OwnGauge(_barrel); }

    void Init(std::function<void(float)> _action, std::function<void()> callback) override;
    void UpdateModuleValue(float hpsetings) override;
    /// Heals by a percentage of the maximum.
    void IncreaseHealth(float addhealth) override;
    /// Negative is damage; ignored unless the module is initialised and enabled.
    void ChangeHealth(float dmg) override;
    virtual void OnHealthChange();
    void CheckElementHealth();

protected:
    /// Enabling reports the present health again.
    void onModuleEnable() override { ChangeHealth(0); }
    void onModuleInited() override {}
};

}  // namespace grumbold
