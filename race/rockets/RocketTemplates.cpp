#include "race/rockets/RocketTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/rockets/RocketChecker.h"
#include "race/rockets/RocketScript.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"

namespace grumbold {

namespace {

constexpr float kHitRadius = 0.3f;

engine::Object* Rocket(engine::World& world) {
    engine::Object* o = world.CreateObject("Rocket_Prefab");
    if (auto* physics = engine::Physics::Of(world)) {
        const int layer = physics->NameToLayer("Rocket");
        if (layer >= 0) o->SetLayer(layer);
    }
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetGravityScale(0);
    body->SetContinuous(true);
    body->SetFreezeRotation(true);
    auto* hull = o->AddComponent<engine::CircleCollider>();
    hull->SetRadius(kHitRadius);
    hull->SetTrigger(true);
    // The sensor's relay listens to the hull itself and comes first, so it
    // reports what the rocket reached before the rocket explodes on it. (A
    // child collider would share the rocket's body, and its touches would
    // set the rocket off too.)
    o->AddComponent<WeaponTriggerComponentDamage>();
    o->AddComponent<RocketScript>();
    o->AddComponent<RocketChecker>();

    engine::Object* sprite = world.CreateObject("Sprite", o);
    sprite->SetLocalScale({1.5f, 1.5f});
    sprite->AddComponent<engine::SpriteRenderer>("game_rocket1")->SetSortingLayerName("Particles");
    return o;
}

engine::Object* SmokePuff(engine::World& world) {
    engine::Object* o = world.CreateObject("effect3_2");
    engine::Object* sprite = world.CreateObject("Sprite", o);
    sprite->AddComponent<engine::SpriteRenderer>("fx_smoke")->SetSortingLayerName("Particles");
    return o;
}

}  // namespace

void RegisterRocketTemplates(engine::World& world) {
    world.templates().Register("Rocket_Prefab", Rocket);
    world.templates().Register("effect3_2", SmokePuff);
}

}  // namespace grumbold
