#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Lets the connected body turn about the anchor; with a motor and angle
/// limits (degrees, of the connected body relative to this one).
class HingeJoint : public Joint {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(JointMotor motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(JointLimits limits);

    float jointAngle() const;
    float jointSpeed() const;
    JointLimitState limitState() const;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void MoveAnchors(Vec2 anchorA, Vec2 anchorB) override;

private:
    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
