/*
 * Runs a zombie from its walk to its removal. Starting collects the parts, subscribes to the
 * damage relay, puts a disabled ObjectActor on each body and sets the root moving along its path.
 * The first hit by a car stops the animation and the tween, then frees the bodies and enables
 * hinges, actors and bone physics. From then on Update counts down and finally deactivates the
 * object. `_inited`, `IsDisabled` and `_isTrigger` mark these stages and decide whether enabling
 * the object again resumes the walk.
 */
#include "race/world/zombies/ZoombieControllers.h"

#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/animation/Tween.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/zombies/WaypointPath.h"
#include "vehicles/Car2DController.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"

#include <cmath>

namespace grumbold {

namespace {

// Serves as both the force and the torque limit at which a hinge breaks.
constexpr float kJointStrength = 500;

}  // namespace

const char* ZoombieWalkClip(ZoombieWalkState state) {
    switch (state) {
        case ZoombieWalkState::None: return "none";
        case ZoombieWalkState::walk1: return "walk1";
        case ZoombieWalkState::walk2: return "walk2";
        case ZoombieWalkState::walk3: return "walk3";
    }
    // Reached only by a value outside the enum, such as a bad cast; the zombie then just stands.
    return "none";
}

// Start and SetOnStart both call this; the flag keeps the second call from listing each body
// twice.
void ZoombieControllers::FindParts() {
    if (found_) return;
    found_ = true;
    skeleton_ = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    bonePhysics_ = gameObject().GetComponentInChildren<engine::SkeletonBonePhysics>(true);
    for (auto* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) bodies_.emplace_back(body);
    relay_ = GetComponent<WeaponTriggerComponentDamage>();
    path_ = gameObject().GetComponentInChildren<WaypointPath>(true);
}

void ZoombieControllers::Start() {
    FindParts();
    // The returned id is kept so that OnDestroy can remove this handler, which captures `this`.
    if (auto* relay = relay_.Get())
        subscription_ = relay->ElementDamageEvent.Add(this, [this](engine::Collider& c) { ElemenDamageEvent(c); });
    SetOnStart();
}

void ZoombieControllers::SetOnStart() {
    FindParts();
    // -1 means no physics world, and the bodies then keep the layers they have.
    const int layer = engine::Physics::Of(world()) ? engine::Physics::Of(world())->NameToLayer("Zoombie") : -1;
    for (const auto& handle : bodies_) {
        auto* body = handle.Get();
        if (!body) continue;
        body->SetBodyType(engine::BodyType::Kinematic);
        if (auto* joint = body->GetComponent<engine::HingeJoint>()) {
            joint->SetEnabled(false);
            joint->SetBreakForce(kJointStrength);
            joint->SetBreakTorque(kJointStrength);
        }
    }
    _objectActors.clear();
    for (const auto& handle : bodies_) {
        auto* body = handle.Get();
        if (!body) continue;
        // Added with its default health, so none of them is immortal.
        auto* actor = body->gameObject().AddComponent<ObjectActor>();
        actor->explosion = explosion;
        actor->scrap = scrap;
        actor->CollisionSound = CollisionSound;
        actor->CrashSound = CrashSound;
        actor->Health = Health;
        // Disabled until the hit, when ElemenDamageEvent enables the actors together.
        actor->SetEnabled(false);
        _objectActors.emplace_back(actor);
    }
    for (const auto& handle : bodies_) {
        auto* body = handle.Get();
        if (!body) continue;
        body->SetGravityScale(1);
        if (layer >= 0) body->gameObject().SetLayer(layer);
    }
    if (auto* physics = bonePhysics_.Get()) physics->SetEnabled(false);
    timeWaitDisable = 3;
    IsDisabled = false;
    PlayAnim();
    MovingFollowPath();
    // Set last, so an OnEnable that comes before this set-up does not start a walk.
    _inited = true;
}

void ZoombieControllers::PlayAnim() {
    if (auto* skeleton = skeleton_.Get()) skeleton->SetAnimation(0, ZoombieWalkClip(zoombieWalkState), true);
}

void ZoombieControllers::MovingFollowPath() {
    auto* path = path_.Get();
    if (!path || path->waypoints.empty()) return;
    auto* tween = GetComponent<engine::TweenPosition>();
    // The tween is reused on later calls, so the turn-about handler is added once; a second one
    // would flip the zombie twice and leave it walking backwards.
    if (!tween) {
        tween = gameObject().AddComponent<engine::TweenPosition>();
        tween->onLegEnd.Add(this, [this] { CbCompletedWayPointMove(); });
    }
    const engine::Vec2 from = transform().localPosition();
    // The path starts from where the zombie stands now, so a walk resumed part-way does not jump
    // back to its first position.
    tween->path.assign(1, from);
    tween->path.insert(tween->path.end(), path->waypoints.begin(), path->waypoints.end());
    // The time is fixed whatever the length: a path of 10 units is walked at 0.5 a second, one of
    // 20 at 1.
    tween->duration = kLegSeconds;
    tween->ease = engine::Ease::Linear;
    tween->loop = engine::Tween::Loop::PingPong;
    // A walk started again part-way faces where it now heads.
    const float heading = path->waypoints.front().x - from.x;
    const engine::Vec2 s = transform().localScale();
    // A negative x scale faces left. With a heading of -3 and a scale of 1.25 the signs differ, so
    // the scale becomes -1.25; a heading of 0 keeps the present facing.
    if (heading != 0 && (heading < 0) != (s.x < 0)) transform().SetLocalScale({-s.x, s.y});
    tween->Sample(0);
    tween->PlayForward();
}

void ZoombieControllers::CbCompletedWayPointMove() {
    // Turned about at its size: a zombie designed smaller stays as small.
    const engine::Vec2 s = transform().localScale();
    transform().SetLocalScale({-s.x, s.y});
}

void ZoombieControllers::OnEnable() {
    // A ragdoll switched off and on while it counts down does not walk off.
    if (_inited && !IsDisabled) MovingFollowPath();
}

void ZoombieControllers::OnDisable() { engine::Tween::StopAll(gameObject()); }

void ZoombieControllers::OnDestroy() {
    if (auto* relay = relay_.Get(); relay && subscription_) relay->ElementDamageEvent.Remove(subscription_);
    subscription_ = 0;
}

// Only a collider tagged as a car part and sitting under a Car2DController counts, and only the
// first such hit; a car touches the zone with several parts.
void ZoombieControllers::ElemenDamageEvent(engine::Collider& collider) {
    if (!collider.gameObject().CompareTag("CarMainChild")) return;
    if (!collider.gameObject().GetComponentInParent<Car2DController>()) return;
    if (_isTrigger) return;
    // Starts the countdown in Update and keeps OnEnable from resuming the walk.
    IsDisabled = true;
    // Animation and tween must let go before the bodies turn dynamic, or they would go on placing
    // what physics now moves.
    if (auto* skeleton = skeleton_.Get()) skeleton->ClearTracks();
    engine::Tween::StopAll(gameObject());
    for (const auto& handle : bodies_)
        if (auto* body = handle.Get()) body->SetBodyType(engine::BodyType::Dynamic);
    // The root goes back to kinematic so that it stays put while its bones fall.
    if (!bodies_.empty())
        if (auto* first = bodies_.front().Get()) first->SetBodyType(engine::BodyType::Kinematic);
    for (const auto& handle : bodies_)
        if (auto* body = handle.Get())
            if (auto* joint = body->GetComponent<engine::HingeJoint>()) joint->SetEnabled(true);
    for (const auto& actor : _objectActors)
        if (auto* a = actor.Get()) a->SetEnabled(true);
    if (auto* physics = bonePhysics_.Get()) physics->SetEnabled(true);
    _isTrigger = true;
    engine::Trace::Emit("hazard", "zombie");
}

void ZoombieControllers::Update() {
    if (!_inited || !IsDisabled) return;
    // The frame that brings the timer to zero still returns; the switch-off comes on the next
    // update.
    if (timeWaitDisable > 0) {
        timeWaitDisable -= static_cast<float>(world().time().deltaTime);
        return;
    }
    // Cleared before the object is deactivated: with `_inited` false, a later OnEnable cannot
    // restart the walk.
    _inited = false;
    IsDisabled = false;
    gameObject().SetActive(false);
    // Out of the race for good: the activator must not switch it on again.
    if (auto* activator = ObjectsActivator::activator()) activator->DestroyedObject(&gameObject());
}

}  // namespace grumbold
