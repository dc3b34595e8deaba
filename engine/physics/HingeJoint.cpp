/*
 * Mirrors a hinge's settings into a Box2D revolute joint. The setters store a value first and pass
 * it on only while a joint exists; Create reads the stored values at each build, so settings made
 * earlier are kept. Speeds and limits are in degrees here, in radians in Box2D.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/Box2DConvert.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
constexpr float kLimitSlop = 1.0f;  // degrees
}  // namespace

b2Joint* HingeJoint::Create(b2World& world, const Bodies& b) {
    b2RevoluteJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.connected;
    d.localAnchorA = ToB2(b.anchorA);
    d.localAnchorB = ToB2(b.anchorB);
    // Kept from the first build, so rebuilding with the bodies already turned does not shift the
    // zero the limits count from.
    d.referenceAngle = ReferenceAngle(b);
    d.enableLimit = useLimits_;
    // Limits may come in either order: 30 and -10 give a lower angle of -10 and an upper one of
    // 30.
    d.lowerAngle = std::min(limits_.min, limits_.max) * kDegToRad;
    d.upperAngle = std::max(limits_.min, limits_.max) * kDegToRad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDegToRad;
    d.maxMotorTorque = std::max(motor_.maxMotorTorque, 0.0f);
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

// Needs a live joint; the callers in Joint check that and wake both bodies afterwards.
void HingeJoint::MoveAnchors(Vec2 a, Vec2 b) {
    // Box2D has no setter; the getters return the joint's own members.
    const_cast<b2Vec2&>(Revolute(joint_)->GetLocalAnchorA()) = ToB2(a);
    const_cast<b2Vec2&>(Revolute(joint_)->GetLocalAnchorB()) = ToB2(b);
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) Revolute(joint_)->EnableMotor(use);
}

void HingeJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    if (!joint_) return;
    Revolute(joint_)->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    Revolute(joint_)->SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) Revolute(joint_)->EnableLimit(use);
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    if (joint_)
        Revolute(joint_)->SetLimits(std::min(limits.min, limits.max) * kDegToRad,
                                    std::max(limits.min, limits.max) * kDegToRad);
}

float HingeJoint::jointAngle() const { return joint_ ? Revolute(joint_)->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint::jointSpeed() const { return joint_ ? Revolute(joint_)->GetJointSpeed() * kRadToDeg : 0; }

// Limits of 0 and 90 read LowerLimit up to 1 degree and UpperLimit from 89; with under 2 degrees
// of range the two bands would overlap, so that is EqualLimits at any angle.
JointLimitState HingeJoint::limitState() const {
    if (!useLimits_ || !joint_) return JointLimitState::Inactive;
    float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
    if (hi - lo < 2 * kLimitSlop) return JointLimitState::EqualLimits;
    float a = jointAngle();
    if (a <= lo + kLimitSlop) return JointLimitState::LowerLimit;
    if (a >= hi - kLimitSlop) return JointLimitState::UpperLimit;
    return JointLimitState::Inactive;
}

}  // namespace engine
