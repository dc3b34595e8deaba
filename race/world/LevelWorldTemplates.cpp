/*
 * Supplies the builders behind the level world's template names. Each builder makes a new object
 * in the world passed to it, adds its children and components in code and returns the root. The
 * small helpers share the sprite set-up, while the shadow pool and the sky hazards register their
 * own templates through the same call. A template is reached by its name, so the strings given to
 * Register have to match those its users ask for.
 */
#include "race/world/LevelWorldTemplates.h"

#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "race/world/effects/DeactivateParticle.h"
#include "race/world/parallax/ParallaxSystem.h"
#include "race/world/shadows/ShadowPool.h"
#include "race/world/hazards/SkyHazards.h"

#include <string>

namespace grumbold {

namespace {

engine::SpriteRenderer* AddSprite(engine::Object& o, const char* sprite, const char* layer, int order) {
    auto* r = o.AddComponent<engine::SpriteRenderer>(sprite);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

engine::Object* Piece(engine::World& world, const char* name, const char* sprite) {
    engine::Object* o = world.CreateObject(name);
    AddSprite(*o, sprite, "Particles", 1);
    return o;
}

engine::Object* Dust(engine::World& world) {
    engine::Object* o = world.CreateObject("Explosion_01");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->SetSortingLayerName("Particles");
    ps->loop = false;
    ps->duration = 0.2f;
    // With a zero rate the burst is the only source: 14 particles at time 0 and none after, so the
    // effect can die out.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 14}};
    ps->shape = engine::ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.5f;
    ps->startSpeed = {1, 3};
    ps->startLifetime = {0.4f, 0.9f};
    ps->startSize = {0.5f, 1.0f};
    ps->sizeAtEnd = 2;
    // Alpha falls from 200 to 0 over each particle's life, so the dust fades instead of vanishing
    // at full strength.
    ps->colorOverLifetime = {{0, engine::Color::Bytes(200, 180, 150, 200)}, {1, engine::Color::Bytes(160, 150, 140, 0)}};
    // It looks for a particle system on its own object when enabled and switches the object off if
    // there is none, so the system is added first.
    o->AddComponent<DeactivateParticle>();
    return o;
}

// Layers in the camera's half-height units: the view runs from -1 to 1.
engine::SpriteRenderer* Layer(engine::Object& root, const char* name, const char* texture, float height, float top) {
    engine::Object* o = root.world().CreateObject(name, &root);
    // Turns the top edge into a centre: "Near" has top -0.15 and height 0.7, so it sits at y -0.5
    // and reaches down to -0.85.
    o->SetLocalPosition({0, top - height * 0.5f});
    auto* r = o->AddComponent<engine::SpriteRenderer>(texture);
    r->SetSize({2, height});
    r->material().mainTexture = texture;
    return r;
}

engine::Object* Parallax(engine::World& world) {
    engine::Object* root = world.CreateObject("Parallax");
    auto* system = root->AddComponent<ParallaxSystem>();
    system->ParallaxParts.push_back({{18, 0}, Layer(*root, "Near", "world_layer_a", 0.7f, -0.15f)});
    system->ParallaxParts.push_back({{8, 0}, Layer(*root, "Far", "world_layer_b", 0.9f, 0.15f)});
    engine::Object* planet = world.CreateObject("Planet", root);
    planet->SetLocalPosition({0.9f, 0.55f});
    auto* p = planet->AddComponent<engine::SpriteRenderer>("planet");
    p->SetSize({0.6f, 0.6f});
    // The planet is handed over separately and stays out of ParallaxParts, so it has no vector of
    // its own there.
    system->Planet = p;
    return root;
}

// Three sprite names that Decor repeats along a row; naming one twice makes it more frequent.
struct DecorRow {
    const char* sprites[3];
};

// Indexed by location - 1, so the order of the rows is the order of the locations.
const DecorRow kRows[5] = {
    {{"tree", "bush", "rock"}},
    {{"cactus", "rock_red", "cactus"}},
    {{"pine_snow", "snow_rock", "pine_snow"}},
    {{"dead_tree", "gravestone", "dead_tree"}},
    {{"alien_plant", "crystal", "alien_plant"}},
};

// A row of scenery 5 half-heights wide, wider than any screen, so two copies can leap-frog.
engine::Object* Decor(engine::World& world, int location) {
    engine::Object* root = world.CreateObject("decor_" + std::to_string(location));
    // Nothing checks the range here: location has to be 1 to 5, which the registration loop
    // guarantees.
    const DecorRow& row = kRows[location - 1];
    for (int i = 0; i < 6; ++i) {
        engine::Object* o = world.CreateObject("Decor", root);
        // The six pieces stand 0.85 apart, from x -2.1 to 2.15, which keeps the row roughly
        // centred on its root.
        o->SetLocalPosition({-2.5f + 0.4f + static_cast<float>(i) * 0.85f, -0.35f});
        auto* r = AddSprite(*o, row.sprites[i % 3], "Parallax", -1);
        // Width repeats every two pieces and height every three, so all six sizes differ although
        // the sprites repeat: pieces 0 and 3 share a sprite but measure 0.3 by 0.35 and 0.35 by
        // 0.35.
        r->SetSize({0.3f + 0.05f * static_cast<float>(i % 2), 0.35f + 0.05f * static_cast<float>(i % 3)});
        r->color = engine::Color(0.75f, 0.78f, 0.85f);
    }
    return root;
}

}  // namespace

void RegisterLevelWorldTemplates(engine::Templates& templates) {
    ShadowPool::RegisterTemplate(templates);
    templates.Register("Parallax", Parallax);
    // The lambda captures location by value because the builder can run after the loop has ended.
    // A sixth location needs a new row in kRows as well as a higher limit here.
    for (int location = 1; location <= 5; ++location)
        templates.Register("decor_" + std::to_string(location), [location](engine::World& w) { return Decor(w, location); });
    // The scrap templates differ only in object name and sprite; layer and sorting order come from
    // Piece.
    templates.Register("world2_scrap_box1", [](engine::World& w) { return Piece(w, "world2_scrap_box1", "scrap_wood"); });
    templates.Register("world3_scrap_barrel_brown",
                       [](engine::World& w) { return Piece(w, "world3_scrap_barrel_brown", "scrap_metal"); });
    templates.Register("world4_scrap_body", [](engine::World& w) { return Piece(w, "world4_scrap_body", "scrap_flesh"); });
    templates.Register("world2_scrap_stone", [](engine::World& w) { return Piece(w, "world2_scrap_stone", "scrap_stone"); });
    templates.Register("world3_scrap_icicle", [](engine::World& w) { return Piece(w, "world3_scrap_icicle", "scrap_ice"); });
    templates.Register("world4_scrap_coffin1",
                       [](engine::World& w) { return Piece(w, "world4_scrap_coffin1", "scrap_coffin"); });
    templates.Register("world4_scrap_egg", [](engine::World& w) { return Piece(w, "world4_scrap_egg", "scrap_shell"); });
    templates.Register("Explosion_01", Dust);
    RegisterSkyHazardTemplates(templates);
}

}  // namespace grumbold
