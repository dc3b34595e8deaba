#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "vehicles/gen2/Barrel.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"
#include "vehicles/gen2/interfaces/NEWIPowerModule.h"

#include <vector>

namespace grumbold {

/// The second-generation turbo: while it fires it pushes every body of the
/// car, every frame and in proportion to the frame time, along a direction
/// fixed to the first body, and its own gauge drains at UsageValue a
/// second; otherwise the gauge refills (when Restore is set). The AI fires
/// it from a full gauge until less than a second's usage is left.
class NEWCar2DPowerModuleBase : public NEWCar2DModuleBase, public NEWIPowerModule {
public:
    /// The least content that lets the turbo fire.
    static constexpr float kMinContent = 0.05f;

    engine::ForceMode _forceMode = engine::ForceMode::Force;
    float Power = 0;  ///< push per unit of body mass
    float Angle = 0;  ///< in steps of 30 degrees clockwise from the body's up (3: straight ahead)
    engine::Handle<Barrel> _barrel;
    int Dir = 1;  ///< sign of the push
    bool isUsed = false;
    bool DoubleTurbo = false;  ///< not read by the module
    float Speed = 0;           ///< not read by the module
    std::vector<engine::Handle<engine::Rigidbody>> Body;
    int Difficult = 1;
    float MinSpeedToUseAI = 6;  ///< scaled by the difficulty, not read otherwise
    bool IsConfigured = false;
    bool isAI = false;

    /// The turbo gauge, added to the module's object on first use.
    Barrel& _Barrel() { return OwnGauge(_barrel); }
    /// The unit push direction, signed by Dir; zero once the first body is gone.
    engine::Vec2 PowerDirection() const;
    float _angle() const { return Angle * 30.0f; }

    /// A list without a body is refused with the " no rigidBody!" line: nothing is set.
    void Init(const std::vector<engine::Rigidbody*>& bodies, std::function<void()> callback) override;
    void InitAI(const std::vector<engine::Rigidbody*>& bodies, std::function<void()> callback, int diff);
    /// Capacity and content := 100 × coefficient.
    void UpdateModuleValue(float coefficient) override;
    void ChangeDifficult(int dif) override;
    /// Fires (true) or stops (false) the turbo; it fires only with some
    /// content in the gauge, on an enabled, initialised module.
    void UsePower(bool _isUse) override;
    /// The per-frame step: the push while firing, and the gauge told to drain or refill.
    virtual void Step();
    virtual void UsePowerImmediately();
    /// Adds `cost` percent of the capacity to the gauge.
    virtual void Increase(float cost) { _Barrel().Increase(cost); }

    void Update() override { Step(); }

protected:
    void onModuleEnable() override { StartAI(); }
    void onModuleInited() override {}
    /// A disabled turbo stops pushing and draining at once.
    void onModuleDisable() override;
    virtual const char* TypeName() const { return "NEWCar2DPowerModuleBase"; }

private:
    bool SetBodies(const std::vector<engine::Rigidbody*>& bodies);
    void StartAI();
    engine::Routine AIPower();

    engine::RoutineId ai_ = 0;
    bool saidNoBody_ = false;
};

}  // namespace grumbold
