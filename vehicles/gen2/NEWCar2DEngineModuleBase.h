#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"
#include "vehicles/gen2/interfaces/NEWIEngineModule.h"

#include <vector>

namespace grumbold {

/// The second-generation engine: torque on every wheel while it turns
/// slower than MaxSpeed in the driven sense, braking by locking every wheel,
/// and an AI routine that drives `Dir` every frame while the module is
/// enabled. Angular speeds are degrees per second; negative (clockwise)
/// rolls the car towards +x.
class NEWCar2DEngineModuleBase : public NEWCar2DModuleBase, public NEWIEngineModule {
public:
    float Speed = 0;  ///< |angular velocity| of the first wheel at the last drive
    float MaxSpeed = 0;
    float Torque = 0;  ///< the applied torque is 100 × Torque
    std::vector<engine::Handle<engine::Rigidbody>> Wheels;
    int Difficult = 1;
    bool IsConfigured = false;  ///< the difficulty has been applied
    bool isAI = false;
    int Dir = 1;  ///< the AI's drive direction

    /// A list without a wheel is refused with a log line: nothing is set.
    void Init(const std::vector<engine::Rigidbody*>& wheels) override;
    /// As Init, driving itself; `diff` is not kept (the routine drives with `Difficult`).
    void InitAI(const std::vector<engine::Rigidbody*>& wheels, int diff);
    void UpdateModuleValue(float coefficient) override { MaxSpeed = coefficient; }
    void ChangeDifficult(int dif) override;
    void Break(bool onoff) override;
    void Move(float direction) override;

protected:
    void onModuleEnable() override { StartAI(); }
    void onModuleInited() override { StartAI(); }

private:
    bool SetWheels(const std::vector<engine::Rigidbody*>& wheels);
    void StartAI();
    engine::Routine AIEngine();

    engine::RoutineId ai_ = 0;
};

}  // namespace grumbold
