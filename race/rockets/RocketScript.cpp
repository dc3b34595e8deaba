#include "race/rockets/RocketScript.h"

#include "core/audio/Audio.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/cameras/CarFollow.h"
#include "race/pools/Pool.h"
#include "race/rockets/RocketChecker.h"
#include "services/games/GameCenterWrapper.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"

namespace grumbold {

RocketChecker* RocketScript::GetRocketChecker() {
    if (!rocketChecker.Get()) rocketChecker = gameObject().GetComponent<RocketChecker>();
    return rocketChecker.Get();
}

void RocketScript::Go(engine::Vec2 pos, engine::Object* dir, bool _isEnemy) {
    Audio::Play("car_rocket", 1, false, true);
    isEnemy = _isEnemy;
    auto& o = gameObject();
    o.SetRotation(90);
    o.SetActive(true);
    o.SetPosition(pos);
    if (auto* body = o.GetComponent<engine::Rigidbody>()) {
        // A stored rocket keeps the motion of its last flight otherwise.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    _target = dir;
    armIn_ = kArmingTime;
    if (auto* pool = Pool::instance()) {
        Pool::FlyingRocket r;
        r.transform = &o;
        r.root = 90;
        r.transformTarget = dir;
        r.angularSpeed = angularSpeed_;
        r.speed = speed_;
        r.lifeTime = 2;
        r.isEnemy = isEnemy;
        pool->rockets.push_back(r);
    }
    if (auto* checker = GetRocketChecker()) checker->SetOnStart();
}

void RocketScript::Update() {
    if (armIn_ > 0) armIn_ -= static_cast<float>(world().time().deltaTime);
}

void RocketScript::OnTriggerEnter(engine::Collider& other) {
    // A rocket that touched two things in one step explodes on the first.
    if (!gameObject().activeSelf()) return;
    // It sets off from within its launcher's outline: its own side's car
    // does not set it off until it is clear of it.
    const char* ownSide = isEnemy ? "CarEnemy" : "CarMainChild";
    if (armIn_ > 0 && other.CompareTag(ownSide)) return;
    if ((other.CompareTag("CarEnemy") && !isEnemy) || (other.CompareTag("CarMainChild") && isEnemy))
        AddDamage(other.gameObject());
    Explosion();
}

void RocketScript::AddDamage(engine::Object& touched) {
    if (isEnemy) {
        auto* car = touched.GetComponentInParent<Car2DController>();
        if (!car || !car->HealthModule) return;
        engine::Trace::Emit("rocket hit", car->gameObject().name());
        if (auto* follow = CarFollow::instance()) follow->Shake();
        car->HealthModule->ChangeHealth(-damage_);
        return;
    }
    auto* rival = touched.GetComponentInParent<Car2DAIController>();
    if (!rival || !rival->HealthModule) return;
    // A rival already killed in this step (by another rocket of the salvo)
    // is out of play: the second hit neither damages nor counts.
    if (!rival->gameObject().activeInHierarchy() || rival->HealthModule->Value <= 0) return;
    engine::Trace::Emit("rocket hit", rival->gameObject().name());
    rival->HealthModule->ChangeHealth(-damage_);
    if (rival->HealthModule->Value > 0) return;
    auto& stats = ProgressManager::instance().game().statistics;
    progress::AddTo(stats.killsByRocket, 1);
    GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::ROCKETEER, stats.killsByRocket);
    GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::HUNTER, stats.killsByRocket);
}

void RocketScript::Explosion() {
    if (!Audio::IsSoundPlaying("car_explosion")) Audio::PlayAsync("car_explosion");
    Pool::Animate(Pool::Explosion::exp1, gameObject().position());
    gameObject().SetActive(false);
}

}  // namespace grumbold
