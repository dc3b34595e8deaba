/*
 * Ties one Box2D body to one scene object. Setters store each value in a field and pass it on if a
 * body exists, so values set earlier reach the body when EnsureBody() builds it. Around a step,
 * SyncBeforeStep() carries outside moves and requested moves into the body, and AfterStep() undoes
 * the temporary velocity of a kinematic move. Drawing blends the previous and current poses. Box2D
 * works in radians and recomputes mass by itself on some changes, so angles are converted at the
 * border and ApplyMass() runs again after such changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/log/Log.h"
#include "engine/physics/Angles.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BroadPhaseMoves.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    // Reached only by a value that is none of the enumerators.
    return b2_dynamicBody;
}

/// What the colliders alone would give: mass, centroid, inertia about it.
struct ShapeMass {
    float mass = 0;
    Vec2 center;
    float inertia = 0;
};

// Sums mass and first moments over the fixtures, then moves the inertia from the body's origin to
// the centroid with the parallel axis theorem. Two fixtures of mass 1 at x = 0 and x = 2, each
// with 0.1 about its own centre, sum to 0.1 + 4.1 = 4.2 about the origin; the centroid is x = 1,
// so the result is 4.2 - 2 * 1 = 2.2. With no fixture of positive density everything stays zero,
// which callers test through mass.
ShapeMass ShapeMassOf(b2Body* body) {
    ShapeMass s;
    float inertiaAtOrigin = 0;
    Vec2 weighted;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        s.mass += md.mass;
        weighted += FromB2(md.center) * md.mass;
        inertiaAtOrigin += md.I;
    }
    if (s.mass > 0) {
        s.center = weighted / s.mass;
        s.inertia = inertiaAtOrigin - s.mass * s.center.SqrLength();
    }
    return s;
}

}  // namespace

Rigidbody::~Rigidbody() { Release(); }

// Builds the body from the stored fields, once; later calls return at the first line. False means
// the world has no physics, and the component then lives on with its stored values alone.
bool Rigidbody::EnsureBody() {
    if (body_) return true;
    if (!physics_) physics_ = Physics::Of(world());
    if (!physics_) {
        Log::Error("physics: no Physics subsystem in this world; \"" + gameObject().name() + "\" is not simulated");
        return false;
    }
    Object& o = gameObject();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = engine::ToB2(o.position());
    def.angle = o.rotation() * kDegToRad;
    def.linearVelocity = engine::ToB2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.allowSleep = allowSleep_;
    def.fixedRotation = fixedRotation_;
    def.bullet = bullet_;
    def.gravityScale = gravityScale_;
    def.enabled = simulated_ && isActiveAndEnabled();
    // Lets code that holds only the Box2D body find this component again.
    def.userData.pointer = UserPointer(this);
    body_ = physics_->b2().CreateBody(&def);
    // Equal poses keep the first drawn frames from sliding in from the zero pose, and recording
    // the transform version keeps the first SyncBeforeStep() from seeing a move from outside.
    current_ = previous_ = {o.position(), o.rotation()};
    writtenVersion_ = o.transformVersion();
    poseWrittenVersion_ = kNotWritten;
    ++physics_->bodiesEpoch_;
    physics_->MarkChanged();
    // The new body has no fixtures yet, so this gives it the set mass, or 1 in automatic mode.
    ApplyMass();
    return true;
}

// Takes the body apart in a fixed order: joints, collider shapes, broad-phase bookkeeping, then
// the body itself. A second call is harmless, since body_ is null by then; that matters because
// both OnDestroy() and the destructor come here.
void Rigidbody::Release() {
    if (!body_ || !physics_) {
        body_ = nullptr;
        return;
    }
    Physics::ExitBatch batch(*physics_);
    // Joints die with their bodies.
    while (b2JointEdge* je = body_->GetJointList()) {
        // The loop rereads the head of the joint list each time, so it ends only if Break() takes
        // the joint out of the world.
        if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) j->Break();
        else physics_->b2().DestroyJoint(je->joint);
    }
    // Colliders on it look for a new home at the next step.
    std::vector<Collider*> colliders = attachedColliders();
    // Works on a copied list, because destroying shapes changes the fixture list that
    // attachedColliders() walks.
    for (Collider* c : colliders) {
        c->DestroyShapes(false);
        c->dirty_ = true;
    }
    // Needs the body alive, so it must come before DestroyBody().
    physics_->moves_->BeforeProxiesGo(*body_);
    physics_->b2().DestroyBody(body_);
    body_ = nullptr;
    ++physics_->bodiesEpoch_;
    physics_->MarkChanged();
    Physics::RemoveFrom(physics_->bodies_, this);
}

void Rigidbody::Awake() { EnsureBody(); }

void Rigidbody::OnEnable() {
    if (!EnsureBody()) return;
    // Joins the list of active bodies first, then switches the body on if it is simulated as well.
    Physics::AddTo(physics_->bodies_, this);
    UpdateEnabled();
}

void Rigidbody::OnDisable() {
    if (!physics_) return;
    Physics::RemoveFrom(physics_->bodies_, this);
    UpdateEnabled();
}

void Rigidbody::OnDestroy() { Release(); }

// The body is enabled only while SetSimulated() and the component's own state both allow it.
// Leaving early when nothing changes avoids needless loss of contacts and proxies.
void Rigidbody::UpdateEnabled() {
    if (!body_) return;
    bool want = simulated_ && isActiveAndEnabled();
    if (body_->IsEnabled() == want) return;
    Physics::ExitBatch batch(*physics_);
    // Disabling destroys the broad-phase proxies, so they have to be handled while they still
    // exist.
    if (!want) physics_->moves_->BeforeProxiesGo(*body_);
    body_->SetEnabled(want);
    physics_->NoteShapesMoved(body_);
}

// Writes the effective mass, centre and inertia into Box2D, with hand-set values winning over what
// the colliders give. It must run after anything that makes Box2D recompute them from the
// fixtures. Other body types are skipped, as Box2D gives them no mass.
void Rigidbody::ApplyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    ShapeMass s = ShapeMassOf(body_);
    float m = autoMass_ ? (s.mass > 0 ? s.mass : 1.0f) : mass_;
    Vec2 c = centerOverride_ ? *centerOverride_ : (s.mass > 0 ? s.center : Vec2{});
    float inertia;
    if (inertiaOverride_) inertia = *inertiaOverride_;
    else if (s.mass > 0) inertia = s.inertia * (m / s.mass) + m * (c - s.center).SqrLength();
    else inertia = 0.125f * m;  // a disc of half a metre's radius
    b2MassData md;
    md.mass = m;
    md.center = engine::ToB2(c);
    md.I = inertia + m * c.SqrLength();  // Box2D wants it about the body's origin
    body_->SetMassData(&md);
}

void Rigidbody::SetBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    Physics::ExitBatch batch(*physics_);
    // Box2D resets the mass data on a type change, hence the ApplyMass() at the end.
    body_->SetType(ToB2(type));
    physics_->NoteShapesMoved(body_);
    ApplyMass();
}

// Calculated from settings and fixtures, not read from the body, so a kinematic or static body
// reports its mass too. In automatic mode it is 1 without a body or without dense colliders.
float Rigidbody::mass() const {
    if (!autoMass_) return mass_;
    if (!body_) return 1;
    float m = ShapeMassOf(body_).mass;
    return m > 0 ? m : 1;
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass positive, since zero would have no usable inverse. Setting a mass
    // also ends automatic mode.
    mass_ = std::max(mass, 0.0001f);
    autoMass_ = false;
    ApplyMass();
}

void Rigidbody::SetUseAutoMass(bool automatic) {
    autoMass_ = automatic;
    ApplyMass();
}

Vec2 Rigidbody::centerOfMass() const {
    if (centerOverride_) return *centerOverride_;
    if (!body_) return {};
    ShapeMass s = ShapeMassOf(body_);
    return s.mass > 0 ? s.center : Vec2{};
}

void Rigidbody::SetCenterOfMass(Vec2 local) {
    centerOverride_ = local;
    ApplyMass();
}

void Rigidbody::ResetCenterOfMass() {
    centerOverride_.reset();
    ApplyMass();
}

Vec2 Rigidbody::worldCenterOfMass() const { return GetRelativePoint(centerOfMass()); }

// Follows the same rules as ApplyMass() and must change along with it, or the reported inertia
// would differ from the simulated one.
float Rigidbody::inertia() const {
    if (inertiaOverride_) return *inertiaOverride_;
    float m = mass();
    if (!body_) return 0.125f * m;
    ShapeMass s = ShapeMassOf(body_);
    if (s.mass <= 0) return 0.125f * m;
    return s.inertia * (m / s.mass) + m * (centerOfMass() - s.center).SqrLength();
}

void Rigidbody::SetInertia(float inertia) {
    inertiaOverride_ = std::max(inertia, 0.0f);
    ApplyMass();
}

void Rigidbody::ResetInertia() {
    inertiaOverride_.reset();
    ApplyMass();
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::SetDrag(float drag) {
    linearDamping_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDamping_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDamping_);
}

Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    // The field is in radians per second, ready for EnsureBody() to copy: 180 degrees is stored as
    // about 3.14.
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    fixedRotation_ = freeze;
    if (!body_ || body_->IsFixedRotation() == freeze) return;
    body_->SetFixedRotation(freeze);  // Box2D resets the mass here
    ApplyMass();
}

void Rigidbody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    UpdateEnabled();
}

void Rigidbody::SetContinuous(bool continuous) {
    bullet_ = continuous;
    if (body_) body_->SetBullet(continuous);
}

// Without a body this is false, so IsAwake() answers true.
bool Rigidbody::IsSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody::SetSleepingAllowed(bool allowed) {
    allowSleep_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

Vec2 Rigidbody::position() const { return body_ ? FromB2(body_->GetPosition()) : gameObject().position(); }
float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : gameObject().rotation(); }

// Only notes the target; SyncBeforeStep() uses and clears it. A second call before the step
// replaces the first.
void Rigidbody::MovePosition(Vec2 p) { movePosition_ = p; }
void Rigidbody::MoveRotation(float degrees) { moveRotation_ = degrees; }

Pose Rigidbody::InterpolatedPose(double alpha) const {
    float t = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    Pose p;
    p.position = Vec2::Lerp(previous_.position, current_.position, t);
    // Blends the unwrapped angles and wraps last. From 350 to 370 the middle is 360, drawn as 0;
    // blending 350 with an already wrapped 10 would swing through 180.
    p.rotation = Wrap360(Lerp(previous_.rotation, current_.rotation, t));
    return p;
}

bool Rigidbody::RenderPose(double alpha, Vec2& position, float& rotationDegrees) const {
    if (!body_) return false;
    Pose p = InterpolatedPose(alpha);
    position = p.position;
    rotationDegrees = p.rotation;
    return true;
}

Pose Rigidbody::DrawPose() const { return InterpolatedPose(world().time().fixedAlpha); }

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    // The true argument wakes a sleeping body, which would otherwise ignore the force.
    if (mode == ForceMode::Force) body_->ApplyForceToCenter(engine::ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
}

void Rigidbody::AddRelativeForce(Vec2 localForce, ForceMode mode) {
    if (!body_) return;
    AddForce(FromB2(body_->GetWorldVector(engine::ToB2(localForce))), mode);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force) body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody::GetPointVelocity(Vec2 worldPoint) const {
    // Without a body only the stored linear velocity is known, and the spin is left out.
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint))) : velocity_;
}

Vec2 Rigidbody::GetRelativePoint(Vec2 localPoint) const {
    if (body_) return FromB2(body_->GetWorldPoint(engine::ToB2(localPoint)));
    return gameObject().position() + Rotate(localPoint, gameObject().rotation());
}

// Walks the fixtures and lists each collider once, since one collider may own several fixtures.
std::vector<Collider*> Rigidbody::attachedColliders() const {
    std::vector<Collider*> out;
    if (!body_) return out;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = ColliderOf(f); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// Runs before the step and settles where the body starts from. An outside move is applied first,
// so a MovePosition() target in the same step starts from the new place and wins.
void Rigidbody::SyncBeforeStep(double dt) {
    if (!body_) return;
    Object& o = gameObject();
    std::uint64_t v = o.transformVersion();
    if (v != writtenVersion_) {
        // Moved from outside: teleport, keeping the velocity.
        body_->SetTransform(engine::ToB2(o.position()), o.rotation() * kDegToRad);
        physics_->NoteShapesMoved(body_);
        // Remembering the version makes one outside move teleport the body once, not at every
        // step.
        writtenVersion_ = v;
        poseWrittenVersion_ = kNotWritten;
        current_ = {o.position(), o.rotation()};
    }
    if (movePosition_ || moveRotation_) {
        // Whichever half was not requested keeps its present value, so MoveRotation() alone leaves
        // the position as it is.
        Vec2 target = movePosition_ ? *movePosition_ : FromB2(body_->GetPosition());
        float angle = moveRotation_ ? *moveRotation_ * kDegToRad : body_->GetAngle();
        if (type_ == BodyType::Kinematic) {
            // A kinematic body gets the velocity that covers the distance in one step, so it
            // pushes what it meets. From x = 1 to x = 3 with dt = 0.02 that is 2 * 50 = 100 m/s.
            // Its own velocity is kept for AfterStep().
            savedVelocity_ = FromB2(body_->GetLinearVelocity());
            savedAngularVelocity_ = body_->GetAngularVelocity();
            restoreVelocity_ = true;
            float inv = static_cast<float>(1.0 / dt);
            body_->SetLinearVelocity(engine::ToB2((target - FromB2(body_->GetPosition())) * inv));
            body_->SetAngularVelocity((angle - body_->GetAngle()) * inv);
        } else {
            body_->SetTransform(engine::ToB2(target), angle);
            physics_->NoteShapesMoved(body_);
            // SetTransform() does not wake a body, so a sleeping one would stay asleep at its new
            // place.
            body_->SetAwake(true);
            poseWrittenVersion_ = kNotWritten;
            // A placed body takes its new pose at once, and the copy into previous_ below keeps
            // drawing from sliding it there. The kinematic branch leaves current_ alone, so its
            // travel is blended.
            current_ = {target, angle * kRadToDeg};
            }
        movePosition_.reset();
        moveRotation_.reset();
    }
    previous_ = current_;
}

// Gives a kinematic body back the velocity it had before the move; otherwise it would keep going
// at the travel speed in the following steps.
void Rigidbody::AfterStep() {
    if (!restoreVelocity_ || !body_) return;
    restoreVelocity_ = false;
    body_->SetLinearVelocity(engine::ToB2(savedVelocity_));
    body_->SetAngularVelocity(savedAngularVelocity_);
}

}  // namespace engine
