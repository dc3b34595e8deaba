#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <limits>
#include <optional>

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics;
class Rigidbody;

/// Speed and strength of a joint's motor. Hinge and wheel motors turn in
/// degrees per second with a torque in newton-metres; a slider's moves in
/// metres per second and its "torque" is a force in newtons.
struct JointMotor {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

/// Degrees for a hinge, metres for a slider or wheel.
struct JointLimits {
    float min = 0;
    float max = 0;
};

enum class JointLimitState { Inactive, LowerLimit, UpperLimit, EqualLimits };

/// A joint between the Rigidbody on its own object and a connected body (or
/// a fixed point of the world when there is none). `anchor` is in the own
/// body's frame, `connectedAnchor` in the connected body's (in world space
/// without one); with autoConfigureConnectedAnchor on (the default) the
/// connected anchor is placed under the anchor whenever the joint is built.
/// Joints measure the connected body relative to the own one.
///
/// A joint dies with either body: its component is destroyed (at the end of
/// the frame) and its Handles answer null from then on. A joint pulled
/// harder than its break force or torque breaks the same way.
class Joint : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    ~Joint() override;

    /// The Rigidbody on this object.
    Rigidbody* attachedRigidbody() const;
    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);

    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two bodies still collide with each other (off by default).
    bool enableCollision() const { return collideConnected_; }
    void SetEnableCollision(bool collide);

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    /// What the joint did to hold the bodies during the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;

    /// The joint takes part in the world right now.
    bool simulated() const { return joint_ != nullptr; }
    /// It broke, or a body it joined is gone; the component goes at the end of the frame.
    bool broken() const { return broken_; }

protected:
    struct Bodies {
        b2Body* own;
        b2Body* connected;
        Vec2 anchorA;  // own frame
        Vec2 anchorB;  // connected frame
    };
    virtual b2Joint* Create(b2World& world, const Bodies& bodies) = 0;
    /// Moves the anchors of the live Box2D joint.
    virtual void MoveAnchors(Vec2 anchorA, Vec2 anchorB) = 0;
    /// Once per step before Box2D runs (springs follow the bodies' masses).
    virtual void BeforeStep() {}
    /// The structure changed: the joint is rebuilt before the next step.
    void Rebuild();
    /// The relative angle of the bodies when the joint was first built.
    float ReferenceAngle(const Bodies& bodies);

    /// The two bodies' masses a spring's stiffness was last worked out for:
    /// while they and the spring's settings stay the same, so does it.
    class SpringMasses {
    public:
        /// Whether the bodies' masses differ from the last call's (noting them).
        bool Changed(const b2Body* a, const b2Body* b);
        /// The next Changed says yes: the settings changed.
        void Forget() { a_ = b_ = -1; }

    private:
        float a_ = -1, b_ = -1;  // never a body's mass
    };

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    b2Joint* joint_ = nullptr;

private:
    friend class Physics;
    friend class Rigidbody;

    bool Build();
    void DestroyJoint();
    /// A body the joint holds is going away (or the joint broke).
    void Break();

    Physics* physics_ = nullptr;
    Handle<Rigidbody> connected_;
    bool hasConnected_ = false;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoAnchor_ = true;
    bool collideConnected_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    std::optional<float> referenceAngle_;
    bool dirty_ = true;
    bool broken_ = false;
    bool warned_ = false;
    int activeIndex_ = -1;
};

}  // namespace engine
