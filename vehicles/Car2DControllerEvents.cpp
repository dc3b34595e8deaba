// The car's reactions: hard hits, rams, smoke, the health bar and death.
#include "core/audio/Audio.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "services/games/GameCenterWrapper.h"
#include "vehicles/Car2DController.h"
#include "vehicles/CarParts.h"
#include "vehicles/effects/CarEffects.h"
#include "vehicles/interfaces/IRamTarget.h"
#include "vehicles/modules/Car2DModuleBase.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <cmath>

namespace grumbold {

void Car2DController::OnCollisionEnter(const engine::Collision& collision) {
    // Softer contacts make neither sound nor sparks. Each contact point of a hard hit throws three
    // sparks, so two contacts give six.
    if (collision.relativeVelocity.Length() <= kHardHitSpeed) return;
    Audio::Play("car_damage");
    auto& random = engine::Random::Shared();
    for (int i = 0; i < collision.contactCount; ++i) {
        engine::Vec2 point = collision.GetContact(i).point;
        for (int k = 0; k < 3; ++k) {
            float sparkAngle = gameObject().rotation() + static_cast<float>(random.Range(-30, 30));
            float force = static_cast<float>(random.Range(1, 5));
            float life = random.Range(0.01f, 0.6f);
            engine::Object* spark = CarEffects::Scrap("Spark", point, sparkAngle, force, life, true, 0.5f);
            // If one spark can't be made, the rest of the hit is given up.
            if (!spark) return;
            spark->SetRotation(static_cast<float>(random.Range(-30, 30)) + 90.0f);
        }
    }
}

void Car2DController::onRamCollide(const engine::Collision& collision) {
    Audio::Play("crash_car3");
    // A base of 0 would make every ram harmless, so it is replaced by 1 and stays so for later
    // rams.
    if (RamDamageBase == 0) RamDamageBase = 1;
    auto* root = GetComponent<engine::Rigidbody>();
    float speed = root ? root->velocity().Length() : 0;
    // Negative, because it is sent as a change of health. At speed 20 with base 5 and coefficient
    // 1.2 it is 1.2 * (-20 * 5 / 10) = -12.
    float damage = RamDamageCoef * (-speed * RamDamageBase / 10.0f);
    engine::Object* touched = collision.gameObject;
    if (!touched) return;
    engine::Object* rammed = touched;
    // The collider hit may sit deep inside the rival, so the target is sought on its topmost
    // parent, at most nine levels up.
    for (int step = 0; step < 9 && rammed->parent(); ++step) rammed = rammed->parent();
    for (auto& c : rammed->components()) {
        auto* target = dynamic_cast<const IRamTarget*>(c.get());
        // Foretells the kill: -12 against a health of 10 gives -2 and counts, against 15 it gives
        // 3 and does not. The break below keeps it to one kill a collision.
        if (!target || damage + target->RamTargetHealth() > 0) continue;
        auto& stats = ProgressManager::instance().game().statistics;
        progress::AddTo(stats.killsByRam, 1);
        GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::ROAD_ROLLER, stats.killsByRam);
        GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::BULLDOZER, stats.killsByRam);
        if (auto* race = RaceManager::instance()) ++race->enemiesRammed;
        break;
    }
    // Sent last, since the test above needs the health from before this hit. It starts at the
    // touched part, not at the root.
    touched->SendMessageUpwards("ChangeHealth", damage);
}

void Car2DController::CheckSmoke() {
    auto* root = rigidbody.Get();
    if (!root) return;
    auto* smoke = particle.Get();
    if (isSmoking && smoke) {
        // Faster cars trail their smoke harder.
        smoke->rateOverTime = smokeBaseRate_ * (root->velocity().Length() / 10.0f * 1.35f + 1.0f);
    }
    float max = HealthModule->MaxValue;
    // With a maximum of 100, smoke starts at 30 and stops once health is back above it. isSmoking
    // lets the object be switched only on a crossing.
    bool low = HealthModule->Value <= kSmokeShare * max;
    if (low && !isSmoking) {
        isSmoking = true;
        if (smoke) smoke->gameObject().SetActive(true);
    } else if (!low && isSmoking) {
        isSmoking = false;
        if (smoke) smoke->gameObject().SetActive(false);
    }
}

engine::Object* Car2DController::HealthLabel() {
    if (auto* bar = _healthLabel.Get()) return bar;
    // Update asks for the bar every frame. Before assembly there is no bar yet, and a failed
    // attempt is remembered so that it is not repeated each frame.
    if (!built_ || healthBarMissing_) return nullptr;
    float h = CarParts::BodyHeight(SkinerModule().BodySkin.BodySprites.Get());
    engine::Object* bar = CarParts::MakeHealthBar(gameObject(), "PlayerHealthBar (1)", {0, h + 1});
    if (!bar) {
        healthBarMissing_ = true;  // no bar template: the car goes on without one
        return nullptr;
    }
    // Update places the bar by yOffset, so it has to match the height the bar was made at.
    yOffset = {0, h + 1};
    _healthLabel = bar;
    if (bar->children().size() > 1) _healthLine = bar->children()[1];
    // Health changes from before the bar existed had no line to scale, so the new one is brought
    // up to date here.
    ChangeLabelValue();
    return bar;
}

void Car2DController::ChangeLabelValue() {
    auto* line = _healthLine.Get();
    if (!line) return;
    float share = HealthModule->MaxValue > 0 ? HealthModule->Value / HealthModule->MaxValue : 0.0f;
    // Health below 0 would give a negative scale and mirror the line, so it stops at 0.
    line->SetLocalScale({std::max(share, 0.0f), 1});
}

void Car2DController::Death() {
    engine::Vec2 at = gameObject().position();
    CarEffects::Explode(at);
    Audio::PlayAsync("car_explosion");
    Audio::PlayAsync("game_catapult");
    Audio::PlayAsync("game_pilot" + std::to_string(engine::Random::Shared().Range(0, 2)));

    // Wheels, pilot and modules are left as they are on this path, so a revived car comes back
    // whole.
    if (!RaceManager::DeathIsFinal()) {
        // The revive can still bring the car back: only hide it.
        gameObject().SetActive(false);
        return;
    }
    auto& random = engine::Random::Shared();
    // Wheels and pilot are flung while the car is still active; switching off the modules, this
    // component and the object follows.
    for (auto* wheel : WheelsRigitbodies()) CarParts::FlingWheel(*wheel, random);
    auto& skin = SkinerModule();
    if (skin.BodySkin.BodySprites.Get()) skin.BodySkin.CheckBodyDetail(static_cast<std::uint8_t>(0), 0.0f);
    if (engine::Object* pilot = Player()) CarParts::FlingPilot(*pilot, {0, 1000});
    Enabled(false);
    SetEnabled(false);
    gameObject().SetActive(false);
}

}  // namespace grumbold
