#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/IEngineModule.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <vector>

namespace grumbold {

/// Drives a car's wheels: torque on every wheel while it turns slower than
/// the top speed, the measured driven speed, braking by locking rotation,
/// and the difficulty steps. Angular speeds are degrees per second;
/// negative (clockwise) rolls the car towards +x.
class Car2DEngineModuleBase : public Car2DModuleBase, public IEngineModule {
public:
    float Speed = 0;     ///< |angular velocity| of the first wheel, measured by every Move
    float MaxSpeed = 0;
    float Torque = 0;    ///< the applied torque is 100 × Torque
    bool Enabled = false;
    bool Inited = false;
    float BaseMaxSpeed = 0;
    std::vector<engine::Handle<engine::Rigidbody>> Wheels;
    int Difficult = 1;
    bool IsBreak2Wheels = false;

    void Init(const std::vector<engine::Rigidbody*>& wheels) override;
    void UpdateModuleValue(float coefficient) override { MaxSpeed = coefficient; }
    void ChangeDifficult(int dif) override;
    void Break(bool onoff) override;
    void Move(float direction) override;

    void SetBreak2Wheels(bool on) { IsBreak2Wheels = on; }
    void InitAI(const std::vector<engine::Rigidbody*>& wheels, int diff);

private:
    void SetWheels(const std::vector<engine::Rigidbody*>& wheels);
    engine::Routine AIEngine();
};

}  // namespace grumbold
