#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Lets the connected body slide along a line through the anchor at `angle`
/// degrees in this body's frame, without turning relative to it. Translation
/// and speed are of the connected body (or the world) relative to this one;
/// the motor's maxMotorTorque is a force in newtons.
class SliderJoint : public Joint {
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(JointMotor motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(JointLimits limits);

    float jointTranslation() const;
    float jointSpeed() const;
    JointLimitState limitState() const;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void MoveAnchors(Vec2 anchorA, Vec2 anchorB) override;

private:
    float angle_ = 0;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
