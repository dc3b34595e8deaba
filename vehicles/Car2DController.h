#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/ICarControlls.h"
#include "vehicles/ghost/Car2DGhostModuleBase.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/modules/Car2DHealthModuleBase.h"
#include "vehicles/modules/Car2DSuspensionModuleBase.h"
#include "vehicles/modules/Car2DWeaponModuleBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Collision;
class Object;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

class NEWCar2DSkinerModule;
class WheelComponent;

/// The player's car (and the ghost car, built from the same template): owns
/// the car's modules, reads the driving input every frame, keeps the wheels'
/// traction, looks and engine sounds in step with their speed, caps the
/// horizontal speed, smokes when badly hurt, sparks on hard hits, turns rams
/// into damage for rivals and runs the car's death. Init assembles the car
/// from its data files and the player's upgrades.
class Car2DController : public engine::Component, public ICarControlls {
public:
    class Car2DTurboModule;

    /// One record per wheel body.
    struct Wheel {
        engine::Handle<engine::Rigidbody> _wheel;
        int CollNum = 0;  ///< ground-contact countdown: on the ground while above 0
        engine::Vec2 Point;
        std::shared_ptr<engine::PhysicsMaterial> material;
        int WheelSpeedType = 0;  ///< 0 normal, 1 fast, 2 very fast
        engine::Handle<engine::SpriteRenderer> _sprite;
        float MaxFriction = 0;

        float AngularVel() const;
        void SetPoint(const engine::Collision& collision, bool wheel);
        engine::SpriteRenderer* WheelSprite();
    };

    static constexpr float kHardHitSpeed = 10;
    static constexpr float kSmokeShare = 0.3f;
    /// With a wheel on the ground a rotation request turns the truck at this
    /// share of its rate in the air, at most kGroundRotationRate degrees a
    /// second, and no further than this far from level in the direction
    /// asked: a held key then lifts the nose or the tail instead of standing
    /// the truck on its roof, however quick the truck turns in the air.
    static constexpr float kGroundRotationShare = 0.4f;
    static constexpr float kGroundRotationRate = 60;
    static constexpr float kGroundTiltLimit = 45;
    /// Frames a truck that lost its last wheel contact still counts as on
    /// the ground for rotation: a rear wheel bouncing off the track while
    /// the truck is up on it must not hand the whole air rate to a held key.
    static constexpr int kGroundGraceFrames = 10;

    /// The rotation request `direction` (+1 counter-clockwise) as the truck
    /// takes it: whole in the air, tamed on the ground, where a truck up on
    /// one axle with no key held is eased back onto both.
    float GroundedRotation(float direction) const;

    Car2DController();
    ~Car2DController() override;

    engine::Handle<engine::Object> _healthLabel;
    engine::Handle<engine::Object> _healthLine;
    bool UseKeyBoard = true;
    float maxVelocityX = 70;
    engine::Vec2 currentVelocity;
    std::unique_ptr<Car2DEngineModuleBase> EngineModule;
    std::unique_ptr<Car2DSuspensionModuleBase> SuspensionModule;
    std::unique_ptr<Car2DHealthModuleBase> HealthModule;
    std::unique_ptr<Car2DTurboModule> TurboModule;
    std::unique_ptr<Car2DGhostModuleBase> GhostModule;
    std::unique_ptr<Car2DWeaponModuleBase> WeaponModule;
    std::vector<Wheel> Wheels;
    float maxHp = 0;
    int playedSound = 0;
    bool Finished = false;
    float angle = 0, power = 0;
    int kParticle = 0;
    float rotationUse = 0;
    int groundGrace_ = 0;  ///< frames left of kGroundGraceFrames since a wheel last touched the ground
    bool turboUse = false;
    float tempRot = 0;
    bool isTilt = false;
    bool once = false;
    float RamDamageBase = 1;
    float RamDamageCoef = 1;
    bool isSmoking = false;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::ParticleSystem> particle;
    engine::Vec2 yOffset{0, 3};

    // -- assembly --
    /// Assembles the car from its start values, upgrade tables and the
    /// player's upgrades. Checks everything first: a missing data file, an
    /// upgrade level past its table or a template that is not a car is
    /// refused with a log line, and the car is left as it was. True when built.
    bool Init();
    /// The car's template number (the digit at the end of "Car_Player_<n>"),
    /// else the active car of the progress.
    int CarNumber() const;

    // -- ICarControlls --
    void Accelerate(float direction) override;
    void Rotate(float direction) override;
    void Turbo(bool Use) override;
    void Jump(bool) override {}
    void Fire() override;

    /// The car drives and takes damage: written through to the weapon,
    /// turbo, health, engine and suspension (not the ghost recorder).
    bool Enabled() const { return _enabled; }
    void Enabled(bool value);

    NEWCar2DSkinerModule& SkinerModule();
    /// The wheel bodies (non-trigger circle colliders with a body), collected once; the live ones.
    std::vector<engine::Rigidbody*> WheelsRigitbodies();
    std::vector<engine::Object*> WheelsTransforms() const;
    std::vector<engine::Rigidbody*> BodyRegitBodyes() const;
    std::vector<engine::Object*> BodyObjects();
    engine::Object* Player();
    engine::Object* HealthLabel();
    void ChangeLabelValue();
    void OnFlip(int dir);
    void Death();
    void onRamCollide(const engine::Collision& collision);

    void SpeedCalculate();
    void EngineSound(int num);
    void WheelParticleCalculate(Wheel& wheel);
    void CheckSmoke();

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    struct AssemblyPlan;
    bool CheckAssembly(AssemblyPlan& plan);
    void CarSettings(const AssemblyPlan& plan);
    void UpdateCarSettings(const AssemblyPlan& plan);
    void InitSmoke();
    void FindTurbo();
    void UpdateKeys();
    void AutoCanbangXe(engine::Rigidbody& root, float dt);
    void WriteHudGauges();

    bool _enabled = false;
    engine::Handle<NEWCar2DSkinerModule> _skinerModule;
    std::vector<engine::Handle<engine::Rigidbody>> wheelsrigitbodyes;
    bool wheelsCollected_ = false;
    engine::Handle<engine::Object> player;
    bool playerSearched_ = false;
    std::vector<engine::Handle<engine::Rigidbody>> allBodies;
    bool bodiesCollected_ = false;
    struct WheelSubscription {
        engine::Handle<WheelComponent> relay;
        int id = 0;
    };
    std::vector<WheelSubscription> wheelSubscriptions_;
    int deathSubscription_ = 0, smokeSubscription_ = 0;
    float smokeBaseRate_ = 0;
    bool built_ = false;
    bool healthBarMissing_ = false;
};

}  // namespace grumbold
