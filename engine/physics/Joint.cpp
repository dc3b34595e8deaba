/*
 * Ties the life of a Box2D joint to its component. Structural changes only mark the joint dirty;
 * Physics later calls Build, which makes it anew through the subclass's Create, while anchor
 * changes go straight to a live joint. Disabling, destroying and breaking each free the joint and
 * take the component off the list Physics walks.
 */
#include "engine/physics/Joint.h"

#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Joint::~Joint() { DestroyJoint(); }

bool Joint::SpringMasses::Changed(const b2Body* a, const b2Body* b) {
    const float ma = a->GetMass(), mb = b->GetMass();
    if (ma == a_ && mb == b_) return false;
    a_ = ma;
    b_ = mb;
    return true;
}

Rigidbody* Joint::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

Rigidbody* Joint::connectedBody() const { return connected_.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    // The handle turns null when the body dies; this flag lets Build tell that from a joint meant
    // to hold to the world.
    hasConnected_ = body != nullptr;
    Rebuild();
}

void Joint::SetAnchor(Vec2 local) {
    anchor_ = local;
    if (joint_) {
        MoveAnchors(anchor_, connectedAnchor_);
        joint_->GetBodyA()->SetAwake(true);
        joint_->GetBodyB()->SetAwake(true);
    }
}

void Joint::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    autoAnchor_ = false;  // an anchor set by hand wins over the automatic one
    if (joint_) {
        MoveAnchors(anchor_, connectedAnchor_);
        joint_->GetBodyA()->SetAwake(true);
        joint_->GetBodyB()->SetAwake(true);
    }
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    if (automatic == autoAnchor_) return;
    autoAnchor_ = automatic;
    if (automatic) Rebuild();
}

void Joint::SetEnableCollision(bool collide) {
    if (collide == collideConnected_) return;
    collideConnected_ = collide;
    Rebuild();
}

Vec2 Joint::reactionForce() const {
    // Box2D turns the last step's impulse into a force: 0.5 over a step of 0.02 s gives 25 N.
    return joint_ && physics_ ? FromB2(joint_->GetReactionForce(physics_->invDt_)) : Vec2{};
}

float Joint::reactionTorque() const { return joint_ && physics_ ? joint_->GetReactionTorque(physics_->invDt_) : 0; }

float Joint::ReferenceAngle(const Bodies& b) {
    if (!referenceAngle_) referenceAngle_ = b.connected->GetAngle() - b.own->GetAngle();
    return *referenceAngle_;
}

void Joint::Awake() {
    physics_ = Physics::Of(world());
    if (physics_) physics_->scene_ = &world();
}

void Joint::Rebuild() {
    dirty_ = true;
    if (physics_) physics_->MarkChanged();
}

void Joint::OnEnable() {
    if (!physics_) return;
    Physics::AddTo(physics_->joints_, this);
    Rebuild();
}

void Joint::OnDisable() {
    if (!physics_) return;
    Physics::RemoveFrom(physics_->joints_, this);
    DestroyJoint();
}

void Joint::OnDestroy() {
    if (!physics_) return;
    Physics::RemoveFrom(physics_->joints_, this);
    DestroyJoint();
}

void Joint::DestroyJoint() {
    // When Physics goes first it clears physics_ on the listed joints, as their Box2D joints are
    // freed with its world.
    if (!joint_ || !physics_) return;
    physics_->b2().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Leaves the list at once because the component lives on to the end of the frame, and Physics must
// not build it again meanwhile.
void Joint::Break() {
    if (broken_) return;
    broken_ = true;
    DestroyJoint();
    if (physics_) Physics::RemoveFrom(physics_->joints_, this);
    world().Destroy(this);
}

bool Joint::Build() {
    // Cleared before the checks, so a failed build is not tried again until something marks the
    // joint dirty.
    dirty_ = false;
    DestroyJoint();
    Rigidbody* own = attachedRigidbody();
    Rigidbody* other = connected_.Get();
    if (hasConnected_ && !other) {  // the connected body died before the joint was built
        Break();
        return false;
    }
    auto warn = [&](const std::string& why) {
        if (!warned_) Log::Error("physics: joint on \"" + gameObject().name() + "\" " + why);
        warned_ = true;
        return false;
    };
    if (!own || !own->EnsureBody()) return warn("needs a Rigidbody on its own object");
    if (other == own) return warn("is connected to its own body");
    if (other && !other->EnsureBody()) return false;
    // The ground body sits unturned at the origin, so its local frame is world space.
    Bodies b{own->body(), other ? other->body() : physics_->ground(), anchor_, connectedAnchor_};
    if (autoAnchor_) {
        // With unturned bodies at (2, 3) and (5, 3), an anchor of (0, 1) is (2, 4) in the world
        // and (-3, 1) on the connected body.
        b.anchorB = FromB2(b.connected->GetLocalPoint(b.own->GetWorldPoint(ToB2(anchor_))));
        connectedAnchor_ = b.anchorB;
    }
    joint_ = Create(physics_->b2(), b);
    // Lets the destruction listener find this component and null joint_ if Box2D frees the joint
    // itself.
    joint_->GetUserData().pointer = UserPointer(this);
    return true;
}

}  // namespace engine
