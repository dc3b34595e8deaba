#pragma once
#include "core/data/CarsValues.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Handle.h"
#include "vehicles/interfaces/ISuspensionModule.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace grumbold {

/// A car's sprung suspension and body rotation: every wheel hangs on a hub
/// (a spring and a vertical slider to the body, a hinge to the wheel), the
/// wheels share one fresh material, the body turns on request (air
/// control), the springs keep an idle bounce, and a rival's car is turned
/// back when it pitches steeply.
class Car2DSuspensionModuleBase : public Car2DModuleBase, public ISuspensionModule {
public:
    static constexpr const char* kHubName = "Hub";
    static constexpr const char* kWheelMaterialName = "InstanceWheelMaterilal";

    float BodyMass = 0;
    float WheelMass = 0;
    float SpringMass = 0;
    float Distance = 0;      ///< hub travel: -Distance/2 .. +Distance/2
    float Frequency = 0;
    float MaxFriquency = 20; ///< the spring frequency applied
    float Damping = 0;
    float WheelsFriction = 0.5f;
    float RotationAcceleration = 0;  ///< degrees per second of a full rotation request
    std::vector<engine::Handle<engine::SpringJoint>> Springs;
    bool Enabled = false;
    bool Inited = false;
    engine::Handle<engine::Rigidbody> Body;
    std::vector<engine::Handle<engine::Rigidbody>> Wheels;
    float dist = 0;
    bool up = true;
    bool isShake = true;
    int Difficult = 1;
    bool _isFly = false;
    float _flyHeight = 10;
    engine::Handle<engine::Rigidbody> rearwheel, frontwheel;
    float StartDistance = 0;

    /// The springs, masses, travel and grip of a car's start values (before Init).
    void SetStartValues(const SerializableClasses::CarsValues::Suspansion& v);
    /// Player set-up. Running it again keeps the hubs the wheels already hang on.
    void Init(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) override;
    void InitAI(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels, int dif);
    /// Springs and masses. A lost or switched-off spring makes it collect the
    /// body's live springs again (once; it never calls itself).
    void UpdateSettings() override;
    /// One new wheel material shared by every wheel.
    void SetFrictionCoeficient(float friction, float bounciness) override;
    void ChangeDifficult(int dif) override;
    void Rotate(float direction) override;
    /// Re-applies WheelsFriction with bounciness 0.5.
    void OnEnable() { SetFrictionCoeficient(WheelsFriction, 0.5f); }

    void FindSprings();
    void AddHubs(const std::vector<engine::Rigidbody*>& wheels, engine::Object& body);
    /// The wheels' shared material (none before set-up).
    const std::shared_ptr<engine::PhysicsMaterial>& wheelMaterial() const { return wheelMaterial_; }
    /// One step of the idle bounce (the Shake routine's body).
    void ShakeStep();

private:
    float RotationSpeed() const;
    void SetRotationSpeed(float v);
    void SetUp(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels);
    engine::Routine Shake();
    engine::Routine AISuspension();

    std::shared_ptr<engine::PhysicsMaterial> wheelMaterial_;
};

}  // namespace grumbold
