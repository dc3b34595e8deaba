/*
 * Describes the pickup bursts as templates that differ only in name and colours. Each factory
 * calls Burst, which sets up a one-shot particle system and adds SwitchOffWhenDone. That component
 * starts the particles after each switch-on and turns the object off at the end, which is how a
 * pool sees it as free.
 */
#include "race/pools/EffectTemplates.h"

#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

namespace {

using engine::Color;

/// Switches its object off once every particle has died, so a pooled
/// effect is free again.
class SwitchOffWhenDone : public engine::Component {
public:
    // A reused instance has to play again, so each switch-on forgets the last run.
    void OnEnable() override { playing_ = false; }
    void Update() override {
        auto* ps = gameObject().GetComponent<engine::ParticleSystem>();
        if (!ps) return;
        // The first update only starts the burst; IsAlive is first asked a frame later, when there
        // are particles to ask about.
        if (!playing_) {
            ps->Play();
            playing_ = true;
            return;
        }
        if (!ps->IsAlive()) gameObject().SetActive(false);
    }

private:
    bool playing_ = false;
};

engine::Object* Burst(engine::World& w, const char* name, Color inner, Color outer, const char* sprite) {
    engine::Object* o = w.CreateObject(name);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->SetSortingLayerName("Particles");
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0;
    // With a rate of zero, these 24 particles at time 0 are the whole effect, and the
    // longest-lived fades after 0.9 s.
    ps->bursts = {{0, 24}};
    ps->shape = engine::ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.8f;
    ps->startSpeed = {1.5f, 4.5f};
    ps->startLifetime = {0.4f, 0.9f};
    ps->startSize = {0.3f, 0.7f};
    ps->sizeAtEnd = 0.2f;
    ps->drag = 1.5f;
    ps->gravityModifier = -0.1f;
    // The last key repeats the outer colour with alpha 0, so the second half of a life fades
    // without changing hue.
    ps->colorOverLifetime = {{0, inner}, {0.5f, outer}, {1, Color(outer.r, outer.g, outer.b, 0)}};
    if (sprite) ps->sprite = sprite;
    o->AddComponent<SwitchOffWhenDone>();
    return o;
}

}  // namespace

void RegisterRaceEffectTemplates(engine::World& world) {
    auto& t = world.templates();
    t.Register("HealthParticle", [](engine::World& w) {
        return Burst(w, "HealthParticle", Color::Bytes(255, 255, 255), Color::Bytes(240, 70, 70), nullptr);
    });
    t.Register("TurboParticle", [](engine::World& w) {
        return Burst(w, "TurboParticle", Color::Bytes(230, 250, 255), Color::Bytes(70, 190, 255), nullptr);
    });
    t.Register("RocketParticle", [](engine::World& w) {
        return Burst(w, "RocketParticle", Color::Bytes(255, 250, 210), Color::Bytes(255, 170, 50), nullptr);
    });
}

}  // namespace grumbold
