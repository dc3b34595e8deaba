#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/IRamTarget.h"
#include "vehicles/interfaces/IWeaponModule.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/modules/Car2DHealthModuleBase.h"
#include "vehicles/modules/Car2DPowerModuleBase.h"
#include "vehicles/modules/Car2DSuspensionModuleBase.h"
#include "vehicles/rivals/Car2DSkinerModule.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Collision;
class Object;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

/// A rival car: owns its engine, suspension, health, turbo and skin, drives
/// itself through the modules' rival routines, and every frame speeds up by
/// 15 % while it is behind the player's car, keeps its wheels' grip in step
/// with the engine, caps its horizontal speed and shows its health above
/// it. It sparks on hard hits and, when its health runs out, reports the
/// kill to the race and breaks apart. Whether it is in play at all is the
/// rival activation's decision.
class Car2DAIController : public engine::Component, public IRamTarget {
public:
    class Car2DTurboModule;

    /// One record per wheel body.
    struct Wheel {
        engine::Handle<engine::Rigidbody> _wheel;
        std::shared_ptr<engine::PhysicsMaterial> material;
        int WheelSpeedType = 0;  ///< 0 normal, 1 fast, 2 very fast
        engine::Handle<engine::SpriteRenderer> _sprite;
        float MaxFriction = 0;

        float AngularVel() const;
        engine::SpriteRenderer* WheelSprite();
    };

    static constexpr float kCatchUpFactor = 1.15f;
    static constexpr float kHardHitSpeed = 10;
    static constexpr int kSparksPerPoint = 10;

    Car2DAIController();
    ~Car2DAIController() override;

    float maxVelocityX = 70;
    engine::Vec2 currentVelocity;
    std::unique_ptr<Car2DEngineModuleBase> EngineModule;
    std::unique_ptr<Car2DSuspensionModuleBase> SuspensionModule;
    std::unique_ptr<Car2DHealthModuleBase> HealthModule;
    std::unique_ptr<Car2DTurboModule> Turbo;
    Car2DSkinerModule SkinerModule;
    /// The rocket launcher, once one is plugged in.
    std::unique_ptr<IWeaponModule> WeaponModule;
    float Radius = 0;  ///< the weapon's reach
    bool isBoss = false;
    float basicSpeed = 0;
    std::vector<Wheel> Wheels;
    engine::Vec2 yOffset{0, 1.25f};

    /// Assembles the rival from its template's module settings. A template
    /// that is not a rival car (no root body, fewer than two wheels, no body
    /// sprite) is refused with a log line: the rival is switched off and
    /// stays out of the race. True when built.
    bool Init();
    bool built() const { return built_; }
    /// The race's difficulty steps (difficulty − 1 for each).
    void Difficuld(int Engine, int Susp, int Power);

    bool Enabled() const { return _enabled; }
    void Enabled(bool value);

    engine::Object* HealthLabel();
    engine::Object* HealthLine() const { return _healthLine.Get(); }
    void ChangeLabelValue();
    void Death();
    void DeathEffect();
    void ChangeHealth(float dmg);
    /// Damage of `damage` percent of the car's health.
    void SetDamage(float damage);

    /// The player's car, from the race; none outside a race.
    engine::Object* CarMain();
    engine::Object* Player();
    std::vector<engine::Rigidbody*> WheelsRigitbodies();
    std::vector<engine::Object*> WheelsTransforms() const;
    std::vector<engine::Object*> BodyObjects() const;
    std::vector<engine::Rigidbody*> BodyRegitBodyes() const;
    void FindTurbo();

    float RamTargetHealth() const override { return HealthModule->Value; }

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool OnMessage(std::string_view name, const std::any& argument) override;

private:
    bool CheckAssembly() const;
    void SpeedRule();

    bool _enabled = false;
    bool built_ = false;
    engine::Handle<engine::Object> _carMain;
    engine::Handle<engine::Object> _healthLabel;
    engine::Handle<engine::Object> _healthLine;
    bool healthBarMissing_ = false;
    engine::Handle<engine::Object> player;
    bool playerSearched_ = false;
    std::vector<engine::Handle<engine::Rigidbody>> wheelsrigitbodyes;
    bool wheelsCollected_ = false;
    std::vector<engine::Handle<engine::Rigidbody>> allBodies;
    bool bodiesCollected_ = false;
};

/// A rival's turbo: the power module's push plus a flame from its exhaust.
class Car2DAIController::Car2DTurboModule : public Car2DPowerModuleBase {
public:
    engine::Handle<engine::Object> TurboTransform;
    /// The template of the flame.
    std::string turboScrap = "enemyturbo";

    void UsePowerImmediately() override;

protected:
    const char* TypeName() const override { return "Car2DTurboModule"; }
};

}  // namespace grumbold
