#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct JointSuspension {
    float dampingRatio = 0.7f;
    float frequency = 2;  ///< Hz
    float angle = 90;     ///< degrees in the chassis' frame: the line the wheel travels
};

/// Put on the chassis with the wheel as the connected body: the wheel turns
/// freely (or by the motor, degrees per second counter-clockwise relative to
/// the chassis) and travels on a sprung line through the anchor.
class WheelJoint : public Joint {
public:
    const JointSuspension& suspension() const { return suspension_; }
    void SetSuspension(JointSuspension s);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(JointMotor motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    /// Suspension travel, metres.
    const JointLimits& limits() const { return limits_; }
    void SetLimits(JointLimits limits);

    float jointTranslation() const;
    /// The wheel's turning speed relative to the chassis, degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void MoveAnchors(Vec2 anchorA, Vec2 anchorB) override;
    void BeforeStep() override;

private:
    JointSuspension suspension_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
    SpringMasses springMasses_;
};

}  // namespace engine
