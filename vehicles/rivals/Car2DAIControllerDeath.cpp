// The rival's reactions: hard hits, its health bar and its death.
#include "core/audio/Audio.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/CarParts.h"
#include "vehicles/effects/CarEffects.h"
#include "vehicles/modules/Car2DModuleBase.h"
#include "vehicles/modules/ModuleRoutineRunner.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <algorithm>

namespace grumbold {

// Contacts closing at 10 or less throw nothing, so a car rolling over the ground doesn't spark.
// Above that, each contact point throws its own burst: a hit with two contact points asks for 2 ×
// 10 = 20 sparks, spread up to 30 degrees either way around the car's rotation.
void Car2DAIController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.relativeVelocity.Length() <= kHardHitSpeed) return;
    auto& random = engine::Random::Shared();
    for (int i = 0; i < collision.contactCount; ++i) {
        engine::Vec2 point = collision.GetContact(i).point;
        for (int k = 0; k < kSparksPerPoint; ++k) {
            float angle = gameObject().rotation() + static_cast<float>(random.Range(-30, 30));
            float force = static_cast<float>(random.Range(1, 5));
            float life = random.Range(0.01f, 0.6f);
            engine::Object* spark = CarEffects::Scrap("Spark", point, angle, force, life, true, 0.5f);
            // One refused spark ends the whole burst, with the remaining contact points, instead
            // of asking again for each.
            if (!spark) return;
            spark->SetRotation(static_cast<float>(random.Range(-30, 30)) + 90.0f);
        }
    }
}

// Builds the bar on first request and later hands back the same one. It needs a built rival,
// because the bar's height comes from the body sprite.
engine::Object* Car2DAIController::HealthLabel() {
    if (auto* bar = _healthLabel.Get()) return bar;
    if (!built_ || healthBarMissing_) return nullptr;
    float h = CarParts::BodyHeight(SkinerModule.BodySkin.BodySprites.Get());
    engine::Object* bar = CarParts::MakeHealthBar(gameObject(), "AIHealthBar", {0, h});
    if (!bar) {
        // Remembered so that a failed attempt isn't repeated on each later call.
        healthBarMissing_ = true;  // no bar template: the rival goes on without one
        return nullptr;
    }
    yOffset = {0, h};
    _healthLabel = bar;
    // The line has to be known before ChangeLabelValue runs, which does nothing without it. A bar
    // with no children is still returned, but it never shrinks.
    if (!bar->children().empty()) _healthLine = bar->children()[0];
    ChangeLabelValue();
    return bar;
}

void Car2DAIController::ChangeLabelValue() {
    auto* line = _healthLine.Get();
    if (!line) return;
    // 30 of 120 health scales the line to 0.25. A maximum of zero gives an empty line instead of a
    // division by zero, and health below zero is clamped so the line doesn't flip over to negative
    // widths.
    float share = HealthModule->MaxValue > 0 ? HealthModule->Value / HealthModule->MaxValue : 0.0f;
    line->SetLocalScale({std::max(share, 0.0f), 1});
}

// The race hears of the kill first, while the car's object is still active, since DeathEffect ends
// by switching it off. A boss and an ordinary rival are counted through different calls, but both
// go through OnAIDie. Outside a race only the effects run.
void Car2DAIController::Death() {
    if (auto* race = RaceManager::instance()) {
        if (isBoss)
            race->OnBossKilled();
        else
            race->OnEnemyKill();
        race->OnAIDie(gameObject());
    }
    DeathEffect();
}

void Car2DAIController::DeathEffect() {
    engine::Vec2 at = gameObject().position();
    CarEffects::Explode(at);
    Audio::PlayAsync("game_catapult");
    auto& random = engine::Random::Shared();
    Audio::PlayAsync("game_pilot" + std::to_string(random.Range(0, 2)));

    auto* physics = engine::Physics::Of(world());
    // -1 stands for no physics or no such layer; the wheels then keep the layer they have.
    int carLayer = physics ? physics->NameToLayer("Car") : -1;
    for (auto* wheel : WheelsRigitbodies()) {
        CarParts::FlingWheel(*wheel, random);
        // On the layer "Car" a loose wheel no longer hits the player's car.
        if (carLayer >= 0 && wheel->gameObject().GetComponent<engine::Collider>()) wheel->gameObject().SetLayer(carLayer);
    }
    if (engine::Object* pilot = Player()) CarParts::FlingPilot(*pilot, {1000, 1000});
    // This comes last: the wheels and the pilot are thrown while the car is still active, and only
    // then are the rival, its component and its whole object switched off.
    Enabled(false);
    SetEnabled(false);
    gameObject().SetActive(false);
}

}  // namespace grumbold
