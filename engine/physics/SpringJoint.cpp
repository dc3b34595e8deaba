/*
 * Runs a Box2D distance joint either as a spring or, at frequency 0, as a rigid rod. Create and
 * ApplyLength set up the length range for the chosen mode, while BeforeStep turns frequency and
 * damping ratio into stiffness and damping for the bodies' current masses.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/Box2DConvert.h"

#include <algorithm>

namespace engine {
namespace {
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
}  // namespace

b2Joint* SpringJoint::Create(b2World& world, const Bodies& b) {
    // Measured once only: anchors 3 m apart at the first build keep a distance of 3 through later
    // rebuilds, wherever the bodies have moved.
    if (autoDistance_ && !distanceMeasured_) {
        distance_ = b2Distance(b.own->GetWorldPoint(ToB2(b.anchorA)), b.connected->GetWorldPoint(ToB2(b.anchorB)));
        distanceMeasured_ = true;
    }
    b2DistanceJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.connected;
    d.localAnchorA = ToB2(b.anchorA);
    d.localAnchorB = ToB2(b.anchorB);
    d.length = std::max(distance_, b2_linearSlop);
    // Equal minimum and maximum make a rod; a spring gets an open range so that only its stiffness
    // pulls it back.
    d.minLength = frequency_ > 0 ? 0.0f : d.length;
    d.maxLength = frequency_ > 0 ? b2_maxFloat : d.length;
    d.collideConnected = enableCollision();
    if (frequency_ > 0) b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, b.own, b.connected);
    springMasses_.Forget();
    return world.CreateJoint(&d);
}

void SpringJoint::MoveAnchors(Vec2 a, Vec2 b) {
    // Box2D has no setter; the getters return the joint's own members.
    const_cast<b2Vec2&>(Distance(joint_)->GetLocalAnchorA()) = ToB2(a);
    const_cast<b2Vec2&>(Distance(joint_)->GetLocalAnchorB()) = ToB2(b);
}

void SpringJoint::BeforeStep() {
    // The stiffness follows the bodies' masses, which may change after the joint is made.
    if (frequency_ <= 0 || !springMasses_.Changed(joint_->GetBodyA(), joint_->GetBodyB())) return;
    float k, c;
    // Stiffness is mass times (2 pi f) squared: 1 Hz on an effective mass of 1 kg gives about 39.5
    // N/m.
    b2LinearStiffness(k, c, frequency_, dampingRatio_, joint_->GetBodyA(), joint_->GetBodyB());
    Distance(joint_)->SetStiffness(k);
    Distance(joint_)->SetDamping(c);
}

void SpringJoint::ApplyLength() {
    springMasses_.Forget();
    if (!joint_) return;
    auto* j = Distance(joint_);
    float len = std::max(distance_, b2_linearSlop);
    // Min and max clamp against each other: widen first, then narrow.
    j->SetMinLength(0);
    // Going from a rod of 2 to one of 5, a minimum of 5 set first would be cut to the old maximum
    // of 2.
    j->SetMaxLength(b2_maxFloat);
    j->SetLength(len);
    if (frequency_ <= 0) {
        j->SetMaxLength(len);
        j->SetMinLength(len);
        j->SetStiffness(0);
        j->SetDamping(0);
    }
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void SpringJoint::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    distanceMeasured_ = true;
    autoDistance_ = false;
    ApplyLength();
}

void SpringJoint::SetFrequency(float hertz) {
    frequency_ = std::max(hertz, 0.0f);
    ApplyLength();
    // ApplyLength leaves a spring's stiffness alone, so it is computed here; at frequency 0
    // BeforeStep returns at once and the rod stays.
    if (joint_) BeforeStep();
}

void SpringJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    springMasses_.Forget();
    if (joint_) BeforeStep();
}

}  // namespace engine
