/*
 * Builds zombies from a fixed table of nine bones, which feeds both the shared skeleton with its
 * four clips and the scene objects of each placed zombie. Placing one makes a root that carries
 * the trigger, the path and the walk controller, then one child per bone with a sprite, a
 * kinematic body and a box, set in the skeleton's rest pose. Hinges and bone physics are added
 * switched off; the controller switches them on when a car hits the zombie.
 */
#include "race/world/zombies/ZombieBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "race/world/zombies/WaypointPath.h"
#include "race/world/zombies/ZoombieControllers.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace grumbold {

namespace {

struct BoneLook {
    const char* name;
    int parent;
    engine::Vec2 at;
    float rotation;
    float length, width;
    const char* sprite;
    int order;  ///< the far limbs behind the body, the near ones in front
    bool far;
};

// Lengths in metres; a zombie stands about 1.9 tall.
const BoneLook kBones[] = {
    {"hips", -1, {0, 1.0f}, 90, 0.3f, 0.42f, "zombie_hips", 2, false},
    {"torso", 0, {0.2f, 0}, -8, 0.72f, 0.46f, "zombie_torso", 3, false},
    {"head", 1, {0.72f, 0.02f}, -5, 0.42f, 0.4f, "zombie_head", 4, false},
    {"arm_far", 1, {0.62f, 0}, -95, 0.72f, 0.16f, "zombie_arm", 0, true},
    {"arm_near", 1, {0.6f, -0.04f}, -80, 0.72f, 0.16f, "zombie_arm", 6, false},
    {"thigh_far", 0, {0, 0}, 180, 0.52f, 0.2f, "zombie_thigh", 0, true},
    {"shin_far", 5, {0.5f, 0}, 0, 0.5f, 0.18f, "zombie_shin", 0, true},
    {"thigh_near", 0, {0, 0.02f}, 180, 0.52f, 0.2f, "zombie_thigh", 5, false},
    {"shin_near", 7, {0.5f, 0}, 0, 0.5f, 0.18f, "zombie_shin", 5, false},
};
constexpr int kBoneCount = static_cast<int>(sizeof kBones / sizeof kBones[0]);

// Light next to a car, so running one down costs the car nothing.
constexpr float kBoneMass = 0.05f;
// Drawn a little larger than life, to read beside the trucks.
constexpr float kSize = 1.25f;

/// A swing of the bone about its rest angle: `amplitude` degrees, eight keys a period.
engine::BoneTimeline Swing(int bone, float period, float amplitude, float phase, float bias = 0,
                           engine::Vec2 bob = {}) {
    engine::BoneTimeline line;
    line.bone = bone;
    for (int k = 0; k < 8; ++k) {
        const float t = period * static_cast<float>(k) / 8;
        // `phase` is a fraction of the period. With amplitude 24 in a 1.3 s walk, key 2 falls at
        // 0.325 s and gives +24 for phase 0 but -24 for phase 0.5, which sets the two thighs
        // against each other.
        const float s = std::sin(2 * engine::kPi * (static_cast<float>(k) / 8 + phase));
        // The absolute value keeps the bob on one side of rest and makes it peak twice a period,
        // once for each step.
        line.keys.push_back({t, bias + amplitude * s, bob * std::fabs(s)});
    }
    return line;
}

// `period` must be the one given to the clip's swings, or the keys and the loop's length no longer
// agree.
engine::SkeletonClip Clip(const char* name, float period) {
    engine::SkeletonClip clip;
    clip.name = name;
    clip.duration = period;
    return clip;
}

std::shared_ptr<engine::SkeletonData> MakeSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    for (const BoneLook& b : kBones) data->bones.push_back({b.name, b.parent, b.at, b.rotation});
    // These follow the row order of kBones; a row added or moved there must be matched here, or
    // the swings land on the wrong bones.
    enum { hips, torso, head, armFar, armNear, thighFar, shinFar, thighNear, shinNear };

    engine::SkeletonClip none = Clip("none", 2.4f);
    none.timelines = {Swing(torso, 2.4f, 3, 0), Swing(head, 2.4f, 5, 0.25f), Swing(armFar, 2.4f, 6, 0.1f),
                      Swing(armNear, 2.4f, 6, 0.4f)};

    // The legs swing half a period apart; the hips dip as a foot passes under.
    engine::SkeletonClip shamble = Clip("walk1", 1.3f);
    // The bias makes the knees bend mostly one way: -12 with an amplitude of 14 runs from -26 to 2
    // degrees.
    shamble.timelines = {Swing(hips, 1.3f, 0, 0, 0, {0, -0.05f}),   Swing(torso, 1.3f, 4, 0.1f, 8),
                         Swing(head, 1.3f, 8, 0.3f),                 Swing(armFar, 1.3f, 10, 0.5f),
                         Swing(armNear, 1.3f, 10, 0),                Swing(thighFar, 1.3f, 24, 0.5f),
                         Swing(shinFar, 1.3f, 14, 0.25f, -12),        Swing(thighNear, 1.3f, 24, 0),
                         Swing(shinNear, 1.3f, 14, 0.75f, -12)};

    // One leg drags: short swings on the far side, long on the near.
    engine::SkeletonClip limp = Clip("walk2", 1.6f);
    limp.timelines = {Swing(hips, 1.6f, 0, 0, 0, {0, -0.09f}), Swing(torso, 1.6f, 9, 0, 14),
                      Swing(head, 1.6f, 12, 0.2f, -10),        Swing(armFar, 1.6f, 4, 0.5f, 30),
                      Swing(armNear, 1.6f, 16, 0.1f, -40),     Swing(thighFar, 1.6f, 8, 0.5f),
                      Swing(shinFar, 1.6f, 4, 0.25f, -4),       Swing(thighNear, 1.6f, 30, 0),
                      Swing(shinNear, 1.6f, 18, 0.75f, -14)};

    // Arms up and reaching, quick short steps.
    engine::SkeletonClip lurch = Clip("walk3", 0.9f);
    // At rest the far arm points at 90 - 8 - 95 = -13 degrees, just below level; its bias of 60
    // and the torso's of -4 centre its swing on 43.
    lurch.timelines = {Swing(hips, 0.9f, 0, 0, 0, {0, -0.04f}), Swing(torso, 0.9f, 5, 0, -4),
                       Swing(head, 0.9f, 6, 0.5f, 6),           Swing(armFar, 0.9f, 14, 0, 60),
                       Swing(armNear, 0.9f, 14, 0.5f, 70),      Swing(thighFar, 0.9f, 18, 0.5f),
                       Swing(shinFar, 0.9f, 10, 0.25f, -8),      Swing(thighNear, 0.9f, 18, 0),
                       Swing(shinNear, 0.9f, 10, 0.75f, -8)};

    // The controller asks for clips by name, so these names must match the strings in
    // ZoombieWalkClip.
    data->clips = {none, shamble, limp, lurch};
    return data;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> ZombieSkeleton() {
    // Built on the first call and shared by all zombies, hence const: a change would show on each
    // of them.
    static const std::shared_ptr<const engine::SkeletonData> data = MakeSkeleton();
    return data;
}

engine::Object* PlaceZombie(engine::World& world, engine::Object* parent, engine::Vec2 at,
                            const std::vector<engine::Vec2>& path, ZoombieWalkState state, int number) {
    auto* physics = engine::Physics::Of(world);
    // Falls back to layer 0 when the world has no physics or the layer's name gives a negative
    // index.
    const int layer = physics ? std::max(0, physics->NameToLayer("Zoombie")) : 0;
    engine::Object* root = world.CreateObject("Zombie_" + std::to_string(number), parent);
    root->SetPosition(at);
    root->SetLocalScale({kSize, kSize});
    root->SetLayer(layer);
    // The root's body leads the controller's list, and the controller relies on that to keep the
    // root kinematic when the bones go loose.
    root->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Kinematic);
    // Wider than the zombie: the car is in it a step before it meets a bone.
    auto* zone = root->AddComponent<engine::BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize({2.6f, 2.4f});
    zone->SetOffset({0, 1.1f});

    auto data = ZombieSkeleton();
    std::vector<engine::Rigidbody*> bodies;
    const auto poses = engine::SampleSkeleton(*data, nullptr, 0, false);
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneLook& b = kBones[i];
        // Bones are children of the root, not of one another, so each takes its pose in the root's
        // space and the hinges alone tie the ragdoll together.
        engine::Object* bone = world.CreateObject(b.name, root);
        bone->SetLayer(layer);
        bone->SetLocalPosition(poses[static_cast<std::size_t>(i)].position);
        bone->SetLocalRotation(poses[static_cast<std::size_t>(i)].rotation);
        auto* sprite = bone->AddComponent<engine::SpriteRenderer>(b.sprite);
        sprite->SetSize({b.length, b.width});
        sprite->SetSortingLayerName("Default");
        sprite->sortingOrder = b.order;
        if (b.far) sprite->color = engine::Color(0.72f, 0.78f, 0.72f);
        auto* body = bone->AddComponent<engine::Rigidbody>();
        body->SetBodyType(engine::BodyType::Kinematic);
        body->SetMass(kBoneMass);
        auto* box = bone->AddComponent<engine::BoxCollider>();
        box->SetSize({b.length, b.width * 0.9f});
        // A bone's origin is its joint, so the box is pushed half a length along +x to cover the
        // bone from joint to tip.
        box->SetOffset({b.length * 0.5f, 0});
        if (b.parent >= 0) {
            auto* joint = bone->AddComponent<engine::HingeJoint>();
            joint->SetConnectedBody(bodies[static_cast<std::size_t>(b.parent)]);
            // Off while the animation places the bones; the hit switches it on.
            joint->SetEnabled(false);
        }
        bodies.push_back(body);
    }
    auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeleton(data);
    root->AddComponent<engine::SkeletonBonePhysics>()->SetEnabled(false);
    root->AddComponent<WeaponTriggerComponentDamage>();
    auto* waypoints = root->AddComponent<WaypointPath>();
    // The walk tweens the root's local position, so world points are brought into the parent's
    // space; without a parent the two are the same.
    for (engine::Vec2 p : path) waypoints->waypoints.push_back(parent ? parent->InverseTransformPoint(p) : p);
    auto* zombie = root->AddComponent<ZoombieControllers>();
    // These must be set before the controller starts, since SetOnStart copies them into each
    // part's ObjectActor.
    zombie->zoombieWalkState = state;
    zombie->Health = 30;  // a hard knock breaks a part, a glancing one throws it
    zombie->CrashSound = enCrashSound::crash_bones;
    zombie->CollisionSound = enCollSound::col_wood;
    zombie->scrap = Pool::Scraps::body;
    zombie->explosion = Pool::Explosion::expl1;
    return root;
}

}  // namespace grumbold
