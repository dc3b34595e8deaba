/*
 * Drives a Box2D wheel joint: a motor that turns the wheel and a sprung axis it travels along.
 * Angular speeds are degrees per second outside and radians inside, converted at this boundary. As
 * the spring constants depend on mass, BeforeStep recomputes them when the bodies' masses change.
 */
#include "engine/physics/WheelJoint.h"

#include "engine/physics/Box2DConvert.h"

#include <algorithm>

namespace engine {
namespace {
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

b2Joint* WheelJoint::Create(b2World& world, const Bodies& b) {
    b2WheelJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.connected;
    d.localAnchorA = ToB2(b.anchorA);
    d.localAnchorB = ToB2(b.anchorB);
    d.localAxisA = ToB2(Rotate({1, 0}, suspension_.angle));
    d.enableLimit = useLimits_;
    d.lowerTranslation = std::min(limits_.min, limits_.max);
    d.upperTranslation = std::max(limits_.min, limits_.max);
    d.enableMotor = useMotor_;
    // 360 degrees per second becomes about 6.28 radians per second; SetMotor has to convert in the
    // same way.
    d.motorSpeed = motor_.motorSpeed * kDegToRad;
    d.maxMotorTorque = std::max(motor_.maxMotorTorque, 0.0f);
    d.collideConnected = enableCollision();
    b2LinearStiffness(d.stiffness, d.damping, suspension_.frequency, suspension_.dampingRatio, b.own, b.connected);
    springMasses_.Forget();
    return world.CreateJoint(&d);
}

void WheelJoint::MoveAnchors(Vec2 a, Vec2 b) {
    // Box2D has no setter; the getters return the joint's own members.
    const_cast<b2Vec2&>(Wheel(joint_)->GetLocalAnchorA()) = ToB2(a);
    const_cast<b2Vec2&>(Wheel(joint_)->GetLocalAnchorB()) = ToB2(b);
}

void WheelJoint::BeforeStep() {
    // The stiffness follows the bodies' masses, which may change after the joint is made.
    if (!springMasses_.Changed(joint_->GetBodyA(), joint_->GetBodyB())) return;
    float k, c;
    // At the default 2 Hz and ratio 0.7, an effective mass of 1 kg gives a stiffness of about 158
    // and a damping of about 17.6.
    b2LinearStiffness(k, c, suspension_.frequency, suspension_.dampingRatio, joint_->GetBodyA(), joint_->GetBodyB());
    Wheel(joint_)->SetStiffness(k);
    Wheel(joint_)->SetDamping(c);
}

void WheelJoint::SetSuspension(JointSuspension s) {
    bool axisChanged = s.angle != suspension_.angle;
    suspension_ = s;
    springMasses_.Forget();
    // The axis is fixed at creation, so a new angle needs a rebuild, in which Create also picks up
    // the new spring values. Frequency and ratio alone can be changed on the live joint.
    if (axisChanged) Rebuild();
    else if (joint_) BeforeStep();
}

void WheelJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) Wheel(joint_)->EnableMotor(use);
}

void WheelJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    // Without a joint the stored motor waits for Create.
    if (!joint_) return;
    Wheel(joint_)->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    Wheel(joint_)->SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) Wheel(joint_)->EnableLimit(use);
}

void WheelJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    // Ordered as in Create, because Box2D asserts on a lower limit above the upper.
    if (joint_) Wheel(joint_)->SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
}

float WheelJoint::jointTranslation() const { return joint_ ? Wheel(joint_)->GetJointTranslation() : 0; }
// Angular speed, unlike the translation above, which is linear travel along the axis.
float WheelJoint::jointSpeed() const { return joint_ ? Wheel(joint_)->GetJointAngularSpeed() * kRadToDeg : 0; }

}  // namespace engine
