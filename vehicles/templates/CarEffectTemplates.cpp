/*
 * Builds the small objects that accompany a car: explosion, skull, spark, turbo flames, smoke and
 * health bar. One-shot particle effects start from a shared burst setup and then override what
 * differs, while the flames and the spark are single sprites. The registration at the end hands
 * over builder functions under fixed names, so an object is made when its builder runs with a
 * world.
 */
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "race/world/effects/DeactivateParticle.h"
#include "vehicles/templates/PlayerCarTemplates.h"

namespace grumbold {

namespace {

using engine::Color;
using engine::ParticleSystem;

constexpr const char* kCollection = "cars_fx";

// Sets up a system that plays once and emits all its particles at time 0. The caller gets the
// system back and may change any setting, as the skull does with the shape.
ParticleSystem* AddBurst(engine::Object& o, int count, engine::MinMax speed, engine::MinMax life, engine::MinMax size) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->SetSortingLayerName("Particles");
    ps->loop = false;
    ps->duration = 0.2f;
    // With no steady rate, the burst below is the sole source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->startSize = size;
    return ps;
}

engine::Object* Explosion(engine::World& world) {
    engine::Object* root = world.CreateObject("CarExplodion");
    auto* fire = AddBurst(*root, 40, {3, 9}, {0.3f, 0.8f}, {0.5f, 1.2f});
    // Keys run from 0 to 1 over a particle's life. The last one has alpha 0, so particles fade out
    // instead of vanishing at once.
    fire->colorOverLifetime = {{0, Color::Bytes(255, 250, 200)}, {0.3f, Color::Bytes(255, 160, 40)},
                               {1, Color::Bytes(120, 40, 20, 0)}};
    fire->sizeAtEnd = 1.8f;
    fire->drag = 2;
    // Smoke needs a system of its own because its colours, sizes and lifetimes differ. It lasts up
    // to 1.6 s against the fire's 0.8 s, so it is what remains at the end.
    engine::Object* smoke = world.CreateObject("Smoke", root);
    auto* puff = AddBurst(*smoke, 18, {1, 3}, {0.8f, 1.6f}, {1.0f, 1.8f});
    puff->colorOverLifetime = {{0, Color::Bytes(80, 70, 65, 220)}, {1, Color::Bytes(60, 60, 60, 0)}};
    puff->sizeAtEnd = 2.2f;
    // Negative gravity makes the smoke drift upwards.
    puff->gravityModifier = -0.05f;
    puff->sortingOrder = -1;
    root->AddComponent<DeactivateParticle>();
    return root;
}

engine::Object* Skull(engine::World& world) {
    engine::Object* root = world.CreateObject("Skull");
    auto* ps = AddBurst(*root, 1, {2.5f}, {1.4f}, {1.6f});
    // Replaces the circle from AddBurst, so the single skull starts exactly at the object's
    // position.
    ps->shape = ParticleSystem::Shape::Point;
    ps->shapeAngle = 0;
    ps->sprite = "car_fx_skull";
    ps->sortingOrder = 5;
    // Fully opaque for 70 % of its 1.4 s, about 0.98 s, then fades over the remaining 0.42 s.
    ps->colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    ps->drag = 1;
    root->AddComponent<DeactivateParticle>();
    return root;
}

// A plain sprite without particles or a time limit; whoever creates it decides when it goes.
engine::Object* Piece(engine::World& world, const char* name, const char* sprite, int order) {
    engine::Object* o = world.CreateObject(name);
    auto* sr = o->AddComponent<engine::SpriteRenderer>(sprite);
    sr->collection = kCollection;
    sr->SetSortingLayerName("Particles");
    sr->sortingOrder = order;
    return o;
}

engine::Object* Smoke(engine::World& world) {
    engine::Object* root = world.CreateObject("smoke_03");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->SetSortingLayerName("Particles");
    ps->loop = true;
    // At 20 particles a second living 0.9 to 1.5 s, roughly 18 to 30 are alive at once. The system
    // loops, so it has no end of its own.
    ps->rateOverTime = 20;
    ps->startSpeed = {1.0f, 2.0f};
    ps->startLifetime = {0.9f, 1.5f};
    ps->startSize = {0.7f, 1.1f};
    ps->sizeAtEnd = 2.8f;
    ps->shapeAngle = 20;
    ps->direction = 100;
    ps->gravityModifier = -0.04f;
    ps->colorOverLifetime = {{0, Color::Bytes(40, 38, 36, 230)}, {0.5f, Color::Bytes(90, 88, 86, 150)},
                             {1, Color::Bytes(150, 150, 150, 0)}};
    return root;
}

engine::Object* HealthBar(engine::World& world) {
    engine::Object* root = world.CreateObject("PlayerHealthBar (1)");
    engine::Object* back = world.CreateObject("Back", root);
    auto* frame = back->AddComponent<engine::SpriteRenderer>("car_healthbar_back");
    frame->collection = kCollection;
    frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    frame->SetSortingLayerName("Forward");
    // The line grows from its left end: its sprite's pivot is there.
    engine::Object* line = world.CreateObject("Line", root);
    // Puts the line's pivot left of the bar's middle, so a change of its x scale moves just the
    // right end.
    line->SetLocalPosition({-0.75f, 0});
    auto* fill = line->AddComponent<engine::SpriteRenderer>("car_healthbar_line");
    fill->collection = kCollection;
    fill->SetSortingLayerName("Forward");
    // Draws the fill over the frame, which shares its sorting layer.
    fill->sortingOrder = 1;
    return root;
}

}  // namespace

// The strings are lookup keys, odd spellings included, so a change here must be matched wherever a
// template is asked for by name. The lambdas exist because Piece takes more than a world; the two
// flames differ in name and sprite alone.
void RegisterCarEffectTemplates(engine::Templates& templates) {
    templates.Register("CarExplodion", Explosion);
    templates.Register("Skull", Skull);
    templates.Register("Spark", [](engine::World& w) { return Piece(w, "Spark", "car_fx_spark", 3); });
    templates.Register("playrturbo", [](engine::World& w) { return Piece(w, "playrturbo", "car_fx_flame_player", 2); });
    templates.Register("dragonturbo", [](engine::World& w) { return Piece(w, "dragonturbo", "car_fx_flame_dragon", 2); });
    templates.Register("smoke_03", Smoke);
    templates.Register("PlayerHealthBar (1)", HealthBar);
}

}  // namespace grumbold
