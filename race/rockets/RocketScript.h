#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/IItemBase.h"

namespace engine {
class Collider;
}

namespace grumbold {

class RocketChecker;

/// A homing rocket: launched by a weapon, steered by the race scene's pool,
/// exploding on the first thing it touches and taking health from a car of
/// the other side.
class RocketScript : public engine::Component, public IItemBase {
public:
    engine::Object* transform() const override { return &gameObject(); }
    void SetTransform(engine::Object*) override {}
    float FlyTime() const override { return flyTime_; }
    void SetFlyTime(float v) override { flyTime_ = v; }
    float AngularSpeed() const override { return angularSpeed_; }
    void SetAngularSpeed(float v) override { angularSpeed_ = v; }
    float Speed() const override { return speed_; }
    void SetSpeed(float v) override { speed_ = v; }
    float _damage() const override { return damage_; }
    void Set_damage(float v) override { damage_ = v; }
    void Go(engine::Vec2 pos, engine::Object* dir, bool _isEnemy) override;

    engine::Object* Target() const { return _target.Get(); }
    bool IsEnemy() const { return isEnemy; }
    RocketChecker* GetRocketChecker();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Damage to the car the object belongs to, when it is of the other side
    /// and still in play; a rival's death by it counts one rocket kill.
    void AddDamage(engine::Object& touched);
    void Explosion();

private:
    engine::Handle<engine::Object> _target;
    bool isEnemy = false;
    float flyTime_ = 10;
    float angularSpeed_ = 1;
    float speed_ = 100;
    float damage_ = 50;
    /// Seconds of flight before its own side's car can set it off.
    static constexpr float kArmingTime = 0.3f;
    float armIn_ = 0;
    engine::Handle<RocketChecker> rocketChecker;
};

}  // namespace grumbold
