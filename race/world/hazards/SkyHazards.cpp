/*
 * Builds hazards in code: each marker builder creates a root under the marker, adds art, colliders
 * and the behaviour script, and returns that root. PlaceSkyHazard finds the ground under the
 * marker, picks the builder by kind and gives the result its ObjectGroup. The builders must agree
 * with the scripts they attach: ShipAnimation finds its clips by name and its clip player among
 * the children, and BirdScript expects a collider on its own object. The volcano's blast stands
 * apart, as a template registered by name and built without a marker.
 */
#include "race/world/hazards/SkyHazards.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "race/world/hazards/BirdScript.h"
#include "race/world/effects/DeactivateParticle.h"
#include "race/world/hazards/Explosion.h"
#include "race/world/objects/LevelObjects.h"
#include "race/world/activation/ObjectGroup.h"
#include "race/world/hazards/ShipAnimation.h"
#include "race/world/hazards/VulcanoBang.h"

#include <memory>

namespace grumbold {

namespace {

using engine::Color;
using engine::Vec2;

// The hazards' effects draw from streams of their own, so a scene's hazards
// change no other random draw of the race.
constexpr std::uint32_t kEffectSeed = 0x5eed;

// In a world without physics there are no layer names to look up, and the object keeps the layer
// it has.
void SetLayer(engine::Object& o, const char* layer) {
    if (auto* physics = engine::Physics::Of(o.world())) o.SetLayer(physics->NameToLayer(layer));
}

// Returns the renderer so that a builder can go on changing it, as Ship does to hide the start
// ship.
engine::SpriteRenderer* Art(engine::Object& o, const char* sprite, Vec2 size, const char* layer) {
    auto* r = o.AddComponent<engine::SpriteRenderer>(sprite);
    r->SetSize(size);
    r->SetSortingLayerName(layer);
    return r;
}

engine::Object* Bird(engine::World& world, engine::Object& marker) {
    engine::Object* o = world.CreateObject("Bird", &marker);
    o->SetPosition(marker.position());
    SetLayer(*o, "Hazard");
    Art(*o, "level_bird", {1.7f, 1.1f}, "Decor_Near");
    // Kinematic: it meets the cars and rockets, never the ground it flies over.
    o->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Kinematic);
    // Must sit on the same object as BirdScript, which switches it off at the start and on again
    // while the bird is visible. Its diameter of 1.2 covers the body of the 1.7 wide sprite but
    // not the tips.
    auto* c = o->AddComponent<engine::CircleCollider>();
    c->SetRadius(0.6f);
    c->SetTrigger(true);
    o->AddComponent<BirdScript>();
    return o;
}

// The cone, in metres from its foot's centre: buried a little, so it sits on a slope too.
const std::vector<Vec2> kCone{{-4, -1.2f}, {4, -1.2f}, {1.2f, 1.6f}, {-1.2f, 1.6f}};

engine::Object* Volcano(engine::World& world, engine::Object& marker, Vec2 foot) {
    // The blast comes out 1 to the right of the parent: the parent stands just left of the crater.
    engine::Object* o = world.CreateObject("Volcano", &marker);
    // kCone[2] is a corner of the cone's flat top, 1.6 above the foot. With the foot at (10, 3)
    // the parent stands at (9, 4.6), and a blast 1 to its right comes out at x 10, over the middle
    // of the cone.
    o->SetPosition(foot + Vec2{-1, kCone[2].y});
    engine::Object* cone = world.CreateObject("Cone", o);
    // Placed in world space, so the parent's shift to the left and up doesn't carry the cone off
    // its foot.
    cone->SetPosition(foot);
    SetLayer(*cone, "Ground");
    cone->AddComponent<engine::PolygonCollider>()->SetPoints(kCone);
    cone->AddComponent<VulcanoBang>();
    engine::Object* art = world.CreateObject("Art", cone);
    art->SetLocalPosition({0, 0.4f});
    Art(*art, "level_volcano", {8, 3.2f}, "Default");
    return o;
}

engine::Object* ExplosionSpot(engine::World& world, engine::Object& marker, Vec2 foot) {
    engine::Object* o = world.CreateObject("ExplosionSpot", &marker);
    o->SetPosition(foot);
    SetLayer(*o, "Hazard");
    engine::Object* art = world.CreateObject("Art", o);
    art->SetLocalPosition({0, 0.3f});
    Art(*art, "level_blast_spot", {1.6f, 0.8f}, "Default");
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({2.5f, 4});
    // Half the height of 4, so the trigger stands on the ground instead of being half buried in
    // it.
    box->SetOffset({0, 2});
    engine::Object* blast = world.CreateObject("Blast", o);
    blast->SetLocalPosition({0, 0.4f});
    auto* ps = blast->AddComponent<engine::ParticleSystem>();
    ps->Seed(kEffectSeed);
    ps->SetSortingLayerName("Particles");
    ps->loop = false;
    // Explosion calls Play itself when a car arrives; the blast must not go off by itself when it
    // is built or switched on.
    ps->playOnAwake = false;
    ps->duration = 0.8f;
    ps->rateOverTime = 0;
    // Each burst is a time and a count: 120 particles in all, the last at 0.35, well inside the
    // duration of 0.8.
    ps->bursts = {{0, 50}, {0.15f, 40}, {0.35f, 30}};
    ps->shapeAngle = 28;
    ps->startSpeed = {6, 14};
    ps->startLifetime = {1.0f, 1.8f};
    ps->startSize = {0.9f, 1.8f};
    ps->sizeAtEnd = 2.5f;
    ps->drag = 1.2f;
    ps->gravityModifier = -0.05f;
    ps->colorOverLifetime = {{0, Color::Bytes(255, 225, 90)},
                             {0.25f, Color::Bytes(250, 110, 20)},
                             {0.6f, Color::Bytes(80, 66, 60, 210)},
                             {1, Color::Bytes(60, 55, 55, 0)}};
    // Explosion switches this object off in its Start and on again when hit. Without the link it
    // would do neither.
    o->AddComponent<Explosion>()->ParticleObj = blast;
    return o;
}

// The start ship comes in from high on the left and stops over the start as
// the clip ends, which is when the car drops; the finish ship climbs away to
// the right with the car.
std::shared_ptr<engine::AnimationClip> ShipClip(bool start) {
    auto clip = std::make_shared<engine::AnimationClip>();
    // ShipAnimation plays its clips by these same constants, so a clip under another name would
    // not be found.
    clip->name = start ? ShipAnimation::kStartClip : ShipAnimation::kFinishClip;
    // The start ship's last key is at 2.4, which leaves 0.6 seconds over the start before the clip
    // ends. ShipAnimation times the car's drop by this length, not by the last key.
    clip->length = 3;
    if (start) {
        clip->Curve("", engine::AnimProperty::PositionX, {{0, -30}, {2.4f, 0}});
        clip->Curve("", engine::AnimProperty::PositionY, {{0, 13}, {2.4f, 5}});
    } else {
        // Starts at (0, 5), the place where Ship hangs the body, so the ship sets off without a
        // jump.
        clip->Curve("", engine::AnimProperty::PositionX, {{0, 0}, {0.8f, 4}, {3, 45}});
        clip->Curve("", engine::AnimProperty::PositionY, {{0, 5}, {0.8f, 6}, {3, 28}});
    }
    return clip;
}

engine::Object* Ship(engine::World& world, engine::Object& marker, Vec2 foot, bool start) {
    engine::Object* o = world.CreateObject(start ? "StartShip" : "FinishShip", &marker);
    o->SetPosition(foot);
    SetLayer(*o, "Hazard");
    // Built where it hovers, so the activator measures it over its marker;
    // the start ship stays unseen until it sets off on its way in.
    engine::Object* body = world.CreateObject("Ship", o);
    body->SetLocalPosition({0, 5});
    Art(*body, "level_ship", {7, 3.5f}, "Decor_Near")->SetEnabled(!start);
    auto* anim = body->AddComponent<engine::Animation>();
    anim->AddClip(ShipClip(start));
    // A child of the animated body, so a car hung on it flies along with the ship. It hangs 2.2
    // below the body, which is 2.8 above the foot while the ship hovers.
    engine::Object* hook = world.CreateObject("CarHold", body);
    hook->SetLocalPosition({0, -2.2f});
    auto* ship = o->AddComponent<ShipAnimation>();
    ship->isStart = start;
    ship->spawnloc = hook;
    if (!start) {
        // On the root, which the clip doesn't move: the trigger stays at the foot when the ship
        // leaves. It reaches from 1 below the foot to 7 above it.
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({2 * kFinishShipReach, 8});
        box->SetOffset({0, 3});
    }
    return o;
}

// Unlike the explosion spot's smoke, which drifts slightly upwards, these particles have full
// gravity and fall back after being thrown up.
engine::Object* GroundExplosion(engine::World& world) {
    engine::Object* o = world.CreateObject("GroundExplosion");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->Seed(kEffectSeed);
    ps->SetSortingLayerName("Decor_Near");
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 26}, {0.2f, 14}};
    ps->shapeAngle = 18;
    ps->startSpeed = {6, 11};
    ps->startLifetime = {0.8f, 1.5f};
    ps->startSize = {0.5f, 1.1f};
    ps->sizeAtEnd = 0.7f;
    ps->gravityModifier = 1;
    ps->colorOverLifetime = {{0, Color::Bytes(255, 235, 120)},
                             {0.4f, Color::Bytes(240, 90, 20)},
                             {1, Color::Bytes(80, 30, 20, 0)}};
    o->AddComponent<DeactivateParticle>();
    return o;
}

}  // namespace

// Measures the ground afresh at each call; a caller placing many hazards can measure once and use
// the other overload.
engine::Object* PlaceSkyHazard(engine::World& world, engine::Object& marker, SpawnKind kind, const RaceLayout& layout) {
    return PlaceSkyHazard(world, marker, kind, GroundProfile(layout));
}

engine::Object* PlaceSkyHazard(engine::World& world, engine::Object& marker, SpawnKind kind,
                               const GroundProfile& ground) {
    const Vec2 at = marker.position();
    const Vec2 foot{at.x, ground.HeightAt(at.x, at.y)};
    engine::Object* o = nullptr;
    switch (kind) {
        case SpawnKind::Bird: o = Bird(world, marker); break;
        case SpawnKind::Volcano: o = Volcano(world, marker, foot); break;
        case SpawnKind::Explosion: o = ExplosionSpot(world, marker, foot); break;
        case SpawnKind::StartShip: o = Ship(world, marker, foot, true); break;
        case SpawnKind::FinishShip: o = Ship(world, marker, foot, false); break;
        // Leaves before the group is added, since there is no object to add it to.
        default: return nullptr;
    }
    o->AddComponent<ObjectGroup>();
    return o;
}

void RegisterSkyHazardTemplates(engine::Templates& templates) { templates.Register("GroundExplosion", GroundExplosion); }

}  // namespace grumbold
