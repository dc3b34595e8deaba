/*
 * Drives a Box2D prismatic joint from settings held in the object. The setters store their value
 * first and pass it on only if a joint exists; Create reads the same fields, so settings made
 * earlier take effect when the joint is built. The angle is the exception, since changing it means
 * rebuilding.
 */
#include "engine/physics/SliderJoint.h"

#include "engine/physics/Box2DConvert.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
constexpr float kLimitSlop = 0.01f;  // metres
}  // namespace

b2Joint* SliderJoint::Create(b2World& world, const Bodies& b) {
    b2PrismaticJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.connected;
    d.localAnchorA = ToB2(b.anchorA);
    d.localAnchorB = ToB2(b.anchorB);
    d.localAxisA = ToB2(Rotate({1, 0}, angle_));
    d.referenceAngle = ReferenceAngle(b);
    d.enableLimit = useLimits_;
    // Limits may be given in either order, but Box2D asserts that lower is not above upper;
    // SetLimits and limitState order them the same way.
    d.lowerTranslation = std::min(limits_.min, limits_.max);
    d.upperTranslation = std::max(limits_.min, limits_.max);
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed;
    d.maxMotorForce = std::max(motor_.maxMotorTorque, 0.0f);
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

void SliderJoint::MoveAnchors(Vec2 a, Vec2 b) {
    // Box2D has no setter; the getters return the joint's own members.
    const_cast<b2Vec2&>(Prismatic(joint_)->GetLocalAnchorA()) = ToB2(a);
    const_cast<b2Vec2&>(Prismatic(joint_)->GetLocalAnchorB()) = ToB2(b);
}

void SliderJoint::SetAngle(float degrees) {
    // The axis is fixed when the joint is created, so a real change costs a rebuild and an equal
    // value is ignored.
    if (degrees == angle_) return;
    angle_ = degrees;
    Rebuild();
}

void SliderJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) Prismatic(joint_)->EnableMotor(use);
}

void SliderJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    if (!joint_) return;
    // The speed goes through unconverted, being linear here; a negative force limit is raised to
    // 0.
    Prismatic(joint_)->SetMotorSpeed(motor.motorSpeed);
    Prismatic(joint_)->SetMaxMotorForce(std::max(motor.maxMotorTorque, 0.0f));
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void SliderJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) Prismatic(joint_)->EnableLimit(use);
}

void SliderJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    if (joint_) Prismatic(joint_)->SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
}

float SliderJoint::jointTranslation() const { return joint_ ? Prismatic(joint_)->GetJointTranslation() : 0; }
float SliderJoint::jointSpeed() const { return joint_ ? Prismatic(joint_)->GetJointSpeed() : 0; }

JointLimitState SliderJoint::limitState() const {
    if (!useLimits_ || !joint_) return JointLimitState::Inactive;
    float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
    // Below a 0.02 m range the two slop bands would overlap, so neither end can be told apart.
    // With limits 0 and 2, a translation of 1.995 is past 1.99 and gives UpperLimit.
    if (hi - lo < 2 * kLimitSlop) return JointLimitState::EqualLimits;
    float t = jointTranslation();
    if (t <= lo + kLimitSlop) return JointLimitState::LowerLimit;
    if (t >= hi - kLimitSlop) return JointLimitState::UpperLimit;
    return JointLimitState::Inactive;
}

}  // namespace engine
