#pragma once
#include "engine/render/renderers/RenderPose.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider;
class Physics;

enum class BodyType { Dynamic, Kinematic, Static };
/// Force: added up until the next step, then applied over it. Impulse:
/// changes the velocity at once.
enum class ForceMode { Force, Impulse };

struct Pose {
    Vec2 position;
    float rotation = 0;  ///< degrees, counter-clockwise
};

/// A rigid body on a scene object. Angles are degrees (counter-clockwise),
/// angular velocities degrees per second, lengths metres, torques
/// newton-metres. The body follows its object: after every step the object's
/// pose is written (its rotation wrapped into [0, 360)), and a pose set on
/// the object from outside teleports the body at the next step, keeping its
/// velocity. Switching the component or its object off takes the body out of
/// the world, and so does SetSimulated(false).
///
/// Mass is 1 unless set (or asked to follow the colliders' density with
/// SetUseAutoMass); the centre of mass is the colliders' centroid unless
/// set. A hand-set mass, centre and inertia survive rotation freezes, type
/// switches and collider changes.
class Rigidbody : public Component, public RenderPoseSource {
public:
    ~Rigidbody() override;

    /// Drawing follows the body between steps.
    bool RenderPose(double alpha, Vec2& position, float& rotationDegrees) const override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool automatic);
    /// In the body's local frame.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    Vec2 worldCenterOfMass() const;
    /// About the centre of mass (kg m²).
    float inertia() const;
    void SetInertia(float inertia);
    void ResetInertia();

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return linearDamping_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDamping_; }
    void SetAngularDrag(float drag);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return fixedRotation_; }
    void SetFreezeRotation(bool freeze);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    /// Continuous collision against other moving bodies (fast small things).
    bool continuous() const { return bullet_; }
    void SetContinuous(bool continuous);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();
    bool sleepingAllowed() const { return allowSleep_; }
    void SetSleepingAllowed(bool allowed);

    /// The pose of the last step (the rotation not wrapped).
    Vec2 position() const;
    float rotation() const;
    /// Moves the body at the next step: a kinematic body travels there over
    /// the step (pushing what it meets), a dynamic one is placed there.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    /// The pose between the last two steps at fraction alpha (0 = the
    /// earlier), for drawing.
    Pose InterpolatedPose(double alpha) const;
    /// InterpolatedPose at the world's time().fixedAlpha.
    Pose DrawPose() const;

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// A force in the body's local frame.
    void AddRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    Vec2 GetRelativePoint(Vec2 localPoint) const;

    std::vector<Collider*> attachedColliders() const;

    /// The Box2D body, or null before it is made: only for the benchmark that
    /// measures the game against bare Box2D.
    b2Body* nativeBody() const { return body_; }

protected:
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics;
    friend class Collider;
    friend class Joint;

    bool EnsureBody();
    void Release();
    void ApplyMass();
    void UpdateEnabled();
    void SyncBeforeStep(double dt);
    void AfterStep();
    b2Body* body() const { return body_; }

    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    bool autoMass_ = false;
    std::optional<Vec2> centerOverride_;
    std::optional<float> inertiaOverride_;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    bool simulated_ = true;
    bool allowSleep_ = true;
    bool bullet_ = false;
    Vec2 velocity_{};               // kept while there is no Box2D body
    float angularVelocity_ = 0;     // radians per second, likewise
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    bool restoreVelocity_ = false;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
    Pose previous_, current_;       // rotations unwrapped, in degrees
    std::uint64_t writtenVersion_ = 0;
    // The object's transformVersion right after a step last wrote this
    // body's pose to it (none yet: the largest number): while the object's
    // version stays at it, the object holds exactly what that write gave it.
    static constexpr std::uint64_t kNotWritten = ~std::uint64_t{0};
    std::uint64_t poseWrittenVersion_ = kNotWritten;
    int depth_ = 0;
    int activeIndex_ = -1;
};

}  // namespace engine
