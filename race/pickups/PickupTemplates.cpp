/*
 * Builds the pickup templates from one table. Registration gives the world a factory for each row,
 * and a call of that factory runs MakePickup, which assembles a new root object with collider and
 * Boosts and a child that carries the sprite. The amount in the row is a default: BoostsPool
 * overwrites it on the copies it hands out.
 */
#include "race/pickups/PickupTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/pickups/Boosts.h"

namespace grumbold {

namespace {

struct PickupLook {
    const char* name;
    Boosts::enBoost kind;
    float cost;  ///< coins, percent of health or turbo, or rockets
    const char* sprite;
    float radius;
};

// The names here have to match BoostsPool::TemplateName, or the pool finds no template for that
// kind.
constexpr PickupLook kPickups[] = {
    {"Coin", Boosts::enBoost::Coin, 1, "coin", 0.45f},
    {"Health", Boosts::enBoost::Health, 25, "health", 0.55f},
    {"Nitro", Boosts::enBoost::Nitro, 30, "nitro", 0.55f},
    {"Rocket", Boosts::enBoost::Rocket, 3, "rocket_crate", 0.6f},
};

engine::Object* MakePickup(engine::World& world, const PickupLook& look) {
    engine::Object* o = world.CreateObject(look.name);
    if (auto* physics = engine::Physics::Of(world)) {
        const int layer = physics->NameToLayer("Pickup");
        // With a negative index the object keeps the layer it was created with.
        if (layer >= 0) o->SetLayer(layer);
    }
    engine::Object* sprite = world.CreateObject("Sprite", o);
    sprite->AddComponent<engine::SpriteRenderer>(look.sprite)->SetSortingLayerName("Default");
    auto* circle = o->AddComponent<engine::CircleCollider>();
    circle->SetRadius(look.radius);
    circle->SetTrigger(true);
    auto* boost = o->AddComponent<Boosts>();
    boost->BoostType = look.kind;
    boost->Cost = look.cost;
    return o;
}

}  // namespace

void RegisterPickupTemplates(engine::World& world) {
    // The factories hold their row by reference, which works because the table has static storage.
    for (const auto& look : kPickups)
        world.templates().Register(look.name, [&look](engine::World& w) { return MakePickup(w, look); });
}

}  // namespace grumbold
