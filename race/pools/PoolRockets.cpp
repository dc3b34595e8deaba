// The effect pool's share of the rockets: steering and smoke every frame,
// the moves every physics step.
#include "core/audio/Audio.h"
#include "engine/math/Random.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/pools/Pool.h"
#include "race/rockets/RocketStep.h"
#include "vehicles/Car2DController.h"

#include <cmath>

namespace grumbold {

namespace {

/// The player's weapon's target: the rival in play nearest to the player's car.
engine::Object* PlayerTarget() {
    // Race, car and weapon module can each be absent; the rocket then simply has no target.
    auto* race = RaceManager::instance();
    auto* car = race ? race->carController.Get() : nullptr;
    return car && car->WeaponModule ? car->WeaponModule->Target() : nullptr;
}

// Goes a share of the shorter way round, in degrees. From 350 to 10 the difference of -340 becomes
// 20, so a fraction of 0.5 gives 360. The result is not wrapped, which the fmod of the next call
// allows for.
float TurnTowards(float from, float to, float fraction) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    // A long frame can push the fraction past 1, and the cap stops the turn from overshooting.
    if (fraction > 1) fraction = 1;
    return from + delta * fraction;
}

}  // namespace

// Rockets come first, so a puff left in this frame already gets its first fading step.
void Pool::Update() {
    const float dt = static_cast<float>(world().time().deltaTime);
    FlyRockets(dt);
    FadeSmoke(dt);
}

void Pool::FlyRockets(float dt) {
    const float step = static_cast<float>(world().time().fixedDeltaTime);
    auto& random = engine::Random::Shared();
    // The index advances only past a rocket that stays, because an erase moves the next one into
    // the same slot.
    for (std::size_t i = 0; i < rockets.size();) {
        FlyingRocket& r = rockets[i];
        engine::Object* rocket = r.transform.Get();
        if (!rocket || !rocket->activeSelf()) {
            rockets.erase(rockets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        r.lifeTime -= dt;
        // Rockets that get past this check have a lifeTime above zero, which the division below
        // relies on.
        if (r.lifeTime <= 0) {
            if (!Audio::IsSoundPlaying("car_explosion")) Audio::PlayAsync("car_explosion");
            Animate(Explosion::exp1, rocket->position());
            // After the erase r no longer refers to this rocket, so only the pointer fetched
            // earlier is used.
            rockets.erase(rockets.begin() + static_cast<std::ptrdiff_t>(i));
            rocket->SetActive(false);
            continue;
        }
        if (!r.transformTarget.Get() && !r.isEnemy) r.transformTarget = PlayerTarget();
        engine::Object* target = r.transformTarget.Get();
        // With no active target the rocket aims at a point relative to itself. The default farPos
        // of (25, -5) means a steady heading of about -11 degrees.
        const engine::Vec2 aim =
            target && target->activeInHierarchy() ? target->position() : rocket->position() + farPos;
        const engine::Vec2 v = aim - rocket->position();
        const float look = std::atan2(v.y, v.x) * 57.29578f;
        r.root = TurnTowards(r.root, look, dt * r.angularSpeed);
        // The move grows as the time runs out: at speed 100 and a physics step of 0.02 s it is 2
        // units with 2 s left and 4 with 1 s left. Its direction is the rotation last set by
        // FixedUpdate, not the root just computed.
        r.pos = rocket->right() * (r.speed * step * (2.0f / r.lifeTime));
        if (engine::Object* puff = GetObject(name(Scraps::scrap4))) {
            smokeRand = {random.Range(-0.4f, 0.4f), random.Range(-0.4f, 0.4f)};
            puff->SetPosition(rocket->position() + smokeRand);
            // Switched on before the next rocket asks, or GetObject would hand out this puff
            // again.
            puff->SetActive(true);
            RocketSmoke smoke;
            smoke.smoke = puff;
            if (auto* sprite = puff->GetComponentInChildren<engine::SpriteRenderer>(true)) {
                // A reused puff comes back faded and enlarged, so both are reset.
                sprite->color = engine::Color(1, 1, 1, 1);
                sprite->gameObject().SetLocalScale({1, 1});
                smoke.sprite = sprite;
            }
            lst.push_back(smoke);
        }
        ++i;
    }
}

// Physics steps that fall between two updates repeat the same r.pos, since only FlyRockets
// computes it.
void Pool::FixedUpdate() {
    for (FlyingRocket& r : rockets) {
        engine::Object* rocket = r.transform.Get();
        if (!rocket || !rocket->activeSelf()) continue;
        rocket->SetPosition(rocket->position() + RocketStepInWorld(world(), rocket->position(), r.pos));
        rocket->SetRotation(r.root);
        // The player's rockets follow the player's nearest rival; a rival's
        // rocket keeps to the player's car and never turns onto a rival.
        engine::Object* target = r.transformTarget.Get();
        if (!r.isEnemy && target && target->name().find("Car_Player") == std::string::npos) {
            if (engine::Object* next = PlayerTarget()) r.transformTarget = next;
        }
    }
}

void Pool::FadeSmoke(float dt) {
    for (std::size_t i = 0; i < lst.size();) {
        RocketSmoke& s = lst[i];
        engine::Object* puff = s.smoke.Get();
        if (!puff) {
            lst.erase(lst.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.lifeTime -= dt;
        if (auto* sprite = s.sprite.Get()) {
            // Fade and growth go by frames, while only the lifetime goes by seconds. After 10
            // frames alpha is about 0.6 and the scale has grown by 1.5.
            sprite->color = engine::Color(1, 1, 1, sprite->color.a * 0.95f);
            auto& o = sprite->gameObject();
            o.SetLocalScale(o.localScale() + engine::Vec2{0.15f, 0.15f});
        }
        if (s.lifeTime <= 0) {
            // Switching the puff off returns it to the pool; its entry here has to go too, or it
            // would keep fading the puff in its next use.
            puff->SetActive(false);
            lst.erase(lst.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace grumbold
