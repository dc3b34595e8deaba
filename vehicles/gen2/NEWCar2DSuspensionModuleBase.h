#pragma once
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Handle.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"
#include "vehicles/gen2/interfaces/NEWISuspensionModule.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class SpringJoint;
}  // namespace engine

namespace grumbold {

/// The second-generation suspension: every wheel hangs on a hub (a spring
/// and a slider to the body, a hinge to the wheel) that later set-ups
/// reuse, the wheels share one fresh material, a held tilt input turns the
/// body on every physics step, the springs keep an idle bounce while the
/// module is enabled, and the AI rights a car that rolls past about 53.5
/// degrees.
class NEWCar2DSuspensionModuleBase : public NEWCar2DModuleBase, public NEWISuspensionModule {
public:
    static constexpr const char* kHubName = "Hub";
    static constexpr const char* kWheelMaterialName = "InstanceWheelMaterilal";
    /// The roll (quaternion z) beyond which the AI rights the car.
    static constexpr float kRightingRoll = 0.45f;

    float BodyMass = 0;
    float WheelMass = 0;   ///< shared by the wheels
    float SpringMass = 0;  ///< shared by the hubs
    float Distance = 0;    ///< hub travel: 0 .. Distance below its rest point
    float Frequency = 0;
    float MaxFriquency = 20;  ///< the spring frequency applied
    int Dir = 0;              ///< not read by the module
    float Damping = 0;
    float WheelsFriction = 0.5f;
    float RotationAcceleration = 300;  ///< degrees per second per unit of tilt input
    std::vector<engine::Handle<engine::SpringJoint>> Springs;
    std::vector<engine::Handle<engine::Object>> Hubs;
    engine::Handle<engine::Rigidbody> Body;
    std::vector<engine::Handle<engine::Rigidbody>> Wheels;
    float direction = 0;  ///< the held tilt input, -1..1
    float dist = 0;
    bool up = true;
    bool shaking = false;
    int Difficult = 1;
    engine::Handle<engine::Rigidbody> rearwheel, frontwheel;
    bool IsConfigured = false;
    float StartDistance = 0;  ///< not set by the module
    bool isAI = false;

    /// A missing body or wheel list is refused with a log line: nothing is set.
    void Init(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) override;
    void InitAI(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels, int dif);
    /// Springs, masses and the wheel material. A lost or switched-off spring
    /// makes it collect the body's live springs and apply them instead.
    void UpdateSettings() override;
    /// One new material for every collider of each wheel, up to the first
    /// wheel that is switched off.
    void SetFrictionCoeficient(float _friction, float _bouncines) override;
    void ChangeDifficult(int dif) override;
    /// Held until the next call; applied on every physics step.
    void Rotate(float dir) override { direction = dir; }

    void FindSprings();
    /// Hangs wheel i on hub i, making the hubs that are missing.
    void AddHubs(const std::vector<engine::Rigidbody*>& wheels, engine::Rigidbody& body);
    float RotationSpeed() const;
    void SetRotationSpeed(float v);
    const std::shared_ptr<engine::PhysicsMaterial>& wheelMaterial() const { return wheelMaterial_; }

    /// The z of the rotation quaternion of a roll of `degrees`.
    static float RollQuaternionZ(float degrees);
    /// The AI's tilt input for a roll quaternion z: it turns the car back.
    static float RightingInput(float quaternionZ);

    void FixedUpdate() override;

protected:
    void onModuleEnable() override { StartAI(); }
    void onModuleInited() override {}

private:
    bool SetParts(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels);
    void ApplySettings(bool mayCollectSprings);
    void StartAI();
    engine::Routine Shake();
    engine::Routine AISuspension();

    std::shared_ptr<engine::PhysicsMaterial> wheelMaterial_;
    engine::RoutineId ai_ = 0;
};

}  // namespace grumbold
