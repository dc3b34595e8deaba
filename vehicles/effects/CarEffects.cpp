#include "vehicles/effects/CarEffects.h"

#include "engine/math/Random.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/pools/Pool.h"

#include <string>

namespace grumbold {
namespace {

/// Lets go of an effect once none of its particle systems is alive any more.
class EffectLifetime : public engine::Component {
public:
    void Update() override {
        age_ += static_cast<float>(world().time().deltaTime);
        bool alive = false;
        for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
            if (ps->IsAlive()) alive = true;
        if (!alive || age_ > kLongest) world().Destroy(&gameObject());
    }
    // An effect that switches itself off when spent is done with as well.
    void OnDisable() override { world().Destroy(&gameObject()); }

private:
    static constexpr float kLongest = 10;
    float age_ = 0;
};

/// One flying piece, moved once per physics step by the scrap rule.
class ScrapFlight : public engine::Component {
public:
    engine::Vec2 force;
    float gravity = 0, lifeTime = 0, iter = 0, time = 0;
    bool rotate = false;

    void FixedUpdate() override {
        float dt = static_cast<float>(world().time().fixedDeltaTime);
        auto& t = gameObject();
        t.SetPosition(t.position() + force * dt);
        if (rotate) t.SetRotation(t.rotation() + force.x);
        force.y -= iter + 0.05f;
        iter += gravity * 0.1f;
        time += dt;
        if (time >= lifeTime) world().Destroy(&gameObject());
    }
};

engine::Object* Make(std::string_view templateName, engine::Vec2 position) {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    return world->templates().Instantiate(std::string(templateName), position);
}

}  // namespace

namespace CarEffects {

engine::Object* Animate(std::string_view templateName, engine::Vec2 position) {
    engine::Object* effect = Make(templateName, position);
    if (effect) effect->AddComponent<EffectLifetime>();
    return effect;
}

void Explode(engine::Vec2 at) {
    // A race keeps its explosions in its pool; outside one, or should the
    // pool have none to give, they are made here.
    const bool racing = RaceManager::instance() != nullptr;
    if (!racing || !Pool::Animate(Pool::Explosion::exp1, at)) Animate("CarExplodion", at);
    if (!racing || !Pool::Animate(Pool::Explosion::skull, at)) Animate("Skull", at);
}

engine::Object* Scrap(std::string_view templateName, engine::Vec2 start, float angle, float force, float lifeTime,
                      bool rotate, float gravity) {
    engine::Object* piece = Make(templateName, start);
    if (!piece) return nullptr;
    auto& random = engine::Random::Shared();
    auto* flight = piece->AddComponent<ScrapFlight>();
    engine::Vec2 v = engine::Rotate({force, force}, angle);
    v.x *= random.Range(1.0f, 3.0f);
    v.y *= random.Range(1.0f, 3.0f);
    flight->force = v;
    flight->gravity = gravity;
    flight->lifeTime = lifeTime;
    flight->rotate = rotate;
    flight->iter = gravity * 0.1f;
    return piece;
}

}  // namespace CarEffects
}  // namespace grumbold
