#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/IPowerModule.h"
#include "vehicles/modules/Barrel.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <vector>

namespace grumbold {

/// A car's turbo: while in use it pushes every body of the car along a
/// direction fixed to the car body, drawing on its gauge.
class Car2DPowerModuleBase : public Car2DModuleBase, public IPowerModule {
public:
    engine::ForceMode _forceMode = engine::ForceMode::Force;
    float Power = 0;  ///< push per unit of body mass
    float Angle = 0;  ///< in steps of 30 degrees clockwise from the body's up (3: straight ahead)
    Barrel barrel;
    bool Enabled = false;
    bool isUsed = false;
    std::vector<engine::Handle<engine::Rigidbody>> Body;
    bool Inited = false;
    int Difficult = 1;

    float _angle() const { return Angle * 30.0f; }
    /// The unit push direction; zero once the first body is gone.
    engine::Vec2 PowerDirection() const;

    void Init(const std::vector<engine::Rigidbody*>& bodyes) override;
    void InitAI(const std::vector<engine::Rigidbody*>& bodyes, int diff);
    void UpdateModuleValue(float coefficient) override;
    void ChangeDifficult(int dif) override;
    void UsePower(bool _isUse) override;
    virtual void UsePowerImmediately();
    virtual void Increase(float cost) { barrel.Increase(cost); }

protected:
    virtual const char* TypeName() const { return "Car2DPowerModuleBase"; }

private:
    void SetBodies(const std::vector<engine::Rigidbody*>& bodyes);
    engine::Routine AIPower();
};

}  // namespace grumbold
