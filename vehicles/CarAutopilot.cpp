#include "vehicles/CarAutopilot.h"

#include "engine/math/Vec2.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

namespace {

/// Ground further below than this is not looked for.
constexpr float kGroundProbe = 60;
/// Seconds of airtime a flip is given beyond the turn itself: the landing
/// needs the truck level, and the ramp's lip is not the highest point.
constexpr float kFlipMargin = 0.15f;
/// How far ahead of the car a rival must be for a rocket to clear the car
/// on its way there.
constexpr float kAheadToFire = 8;
/// A rammer fires at a rival only while it has more health than this many
/// rockets take.
constexpr float kSoftenShare = 1.0f;
/// Another rival this near the car makes a crowd.
constexpr float kCrowdReach = 20;
/// Tilt, in degrees, within which a truck being righted is handed to the
/// level keeping.
constexpr float kRightedTilt = 45;

}  // namespace

void CarAutopilot::Start() {
    car_ = GetComponent<Car2DController>();
    if (auto* race = RaceManager::instance()) mission_ = race->levelData.mission;
    lastAngle_ = gameObject().rotation();
}

bool CarAutopilot::Airborne() const {
    auto* car = car_.Get();
    if (!car || car->Wheels.empty()) return false;
    for (const auto& w : car->Wheels)
        if (w.CollNum > 0) return false;
    return true;
}

bool CarAutopilot::OnItsRoof() const {
    return std::fabs(engine::WrapAngle(gameObject().rotation())) > 110 && Airborne();
}

float CarAutopilot::SecondsToLanding() const {
    auto* car = car_.Get();
    auto* physics = engine::Physics::Of(world());
    auto* body = car ? car->rigidbody.Get() : nullptr;
    if (!physics || !body) return 0;
    const int ground = physics->NameToLayer("Ground");
    const engine::LayerMask mask = ground >= 0 ? engine::LayerMask{1} << ground : engine::kAllLayers;
    const engine::Vec2 at = gameObject().position();
    auto hit = physics->Raycast(at, {0, -1}, kGroundProbe, mask);
    const float height = hit ? hit->distance : kGroundProbe;
    const float g = std::fabs(physics->gravity().y * body->gravityScale());
    if (g <= 0) return 0;
    const float vy = body->velocity().y;
    // The wheels touch about a metre before the body's middle would.
    const float drop = std::max(0.0f, height - 1.0f);
    return (vy + std::sqrt(vy * vy + 2 * g * drop)) / g;
}

float CarAutopilot::Steer() {
    auto* car = car_.Get();
    const float angle = gameObject().rotation();
    const float tilt = engine::WrapAngle(angle);
    float step = engine::WrapAngle(angle - lastAngle_);
    lastAngle_ = angle;
    const bool air = Airborne();

    // A flip goes over the roof by design: it is held to its end.
    if (flipping_ && (airTurn_ + step >= flipTurn || !air)) {
        flipping_ = false;
        airTurn_ = -1e6f;  // one flip a jump
    }

    // On its roof: a rotate key held the short way round until the truck is
    // within reach of level, however long it takes; from there the level
    // keeping below holds it. A key held on past level would spin the truck
    // round and round on its roof, its wheels never meeting the ground.
    if (!flipping_ && !righting_ && OnItsRoof()) {
        righting_ = true;
        rightingDir_ = tilt > 0 ? 1.0f : -1.0f;
    }
    if (righting_) {
        if (std::fabs(tilt) < kRightedTilt) righting_ = false;
        else return rightingDir_;
    }

    if (!air) {
        airTurn_ = 0;
        return 0;
    }
    airTurn_ += step;  // counter-clockwise, a back flip, counts up
    if (mission_ == Mission::Flips && !flipping_ && airTurn_ < flipTurn && !MissionDone()) {
        const float rate = car->SuspensionModule ? car->SuspensionModule->RotationAcceleration : 0;
        if (rate > 0 && SecondsToLanding() >= (flipTurn - airTurn_) / rate + kFlipMargin) flipping_ = true;
    }
    if (flipping_) return -1;  // nose up and over
    if (tilt > levelTolerance) return 1;  // nose up: turn clockwise
    if (tilt < -levelTolerance) return -1;
    return 0;
}

bool CarAutopilot::MissionDone() const {
    auto* race = RaceManager::instance();
    if (!race) return false;
    const float target = race->levelData.target;
    switch (mission_) {
        case Mission::Flips: return static_cast<float>(race->flipsCount) >= target;
        case Mission::Ram: return static_cast<float>(race->enemiesRammed) >= target;
        case Mission::Kills:
        case Mission::KillBoss: return static_cast<float>(race->enemiesKilled) >= target;
        default: return false;
    }
}

engine::Object* CarAutopilot::RivalAhead(float reach) const {
    auto* race = RaceManager::instance();
    if (!race) return nullptr;
    const float x = gameObject().position().x;
    engine::Object* best = nullptr;
    for (const auto& t : race->carTransforms()) {
        engine::Object* o = t.Get();
        if (!o || o == &gameObject() || !o->activeInHierarchy() || !o->CompareTag("CarEnemy")) continue;
        const float ahead = o->position().x - x;
        if (ahead > 0 && ahead <= reach && (!best || o->position().x < best->position().x)) best = o;
    }
    return best;
}

bool CarAutopilot::Turbo() {
    auto* car = car_.Get();
    const auto& gauge = car->TurboModule->barrel;
    const bool air = Airborne();
    const bool hunting = mission_ == Mission::Ram || mission_ == Mission::Kills || mission_ == Mission::KillBoss;
    if (mission_ == Mission::Time) {
        turboOn_ = gauge.Value >= gauge.UsageValue && (!air || turboOn_);
    } else if (hunting && RivalAhead(mission_ == Mission::Ram ? strikeReach : chaseReach)) {
        turboOn_ = gauge.Value >= gauge.UsageValue && (!air || turboOn_);
    } else {
        // Started on the ground, where the push goes into the track, not the sky.
        if (!turboOn_ && gauge.MaxValue > 0 && gauge.Value >= gauge.MaxValue && !air) turboOn_ = true;
        if (turboOn_ && gauge.Value < gauge.UsageValue) turboOn_ = false;
    }
    return turboOn_;
}

void CarAutopilot::Shoot() {
    auto* car = car_.Get();
    auto& weapon = *car->WeaponModule;
    engine::Object* target = weapon.Target();
    if (!target || !target->activeInHierarchy()) return;
    // A rammer's rockets only soften a rival up: the last blow is the ram's.
    if (mission_ == Mission::Ram) {
        auto* rival = target->GetComponent<Car2DAIController>();
        if (!rival || !rival->HealthModule || rival->HealthModule->Value <= weapon.dmg * kSoftenShare) return;
    }
    const engine::Vec2 to = target->position() - gameObject().position();
    const bool hunting = (mission_ == Mission::Kills || mission_ == Mission::KillBoss) && !MissionDone();
    const bool ramming = mission_ == Mission::Ram && !MissionDone();
    // A rocket homes on the rival nearest to the car: one launched at a
    // rival behind turns back through its own car and is lost on it. A
    // hunter with rockets in hand lets that rival come past instead, and so
    // does a rammer, whose nose only meets a rival ahead.
    if (to.x < kAheadToFire) {
        if (((hunting && weapon.barrel().Value >= 1) || (ramming && to.x < 0)) && to.x > -waitReach)
            car->EngineModule->Move(-1);
        return;
    }
    // A hunter fires only at a rival in sight: a rocket meeting a hill on its
    // way is lost on it.
    if (hunting && !InSight(*target)) return;
    // Rockets home on whichever rival is nearest the car, so among a crowd
    // they spread over several rivals and kill none: there a hunter fires
    // only at a rival the rockets in hand can finish.
    if (hunting && Crowded(*target)) {
        auto* rival = target->GetComponent<Car2DAIController>();
        if (rival && rival->HealthModule && rival->HealthModule->Value > weapon.dmg * std::floor(weapon.barrel().Value))
            return;
    }
    if (weapon.canShoot && weapon.barrel().Value >= 1 && to.Length() <= fireReach) car->Fire();
}

bool CarAutopilot::Crowded(const engine::Object& target) const {
    auto* race = RaceManager::instance();
    if (!race) return false;
    const engine::Vec2 at = gameObject().position();
    for (const auto& t : race->carTransforms()) {
        const engine::Object* o = t.Get();
        if (!o || o == &target || o == &gameObject() || !o->activeInHierarchy() || !o->CompareTag("CarEnemy")) continue;
        if ((o->position() - at).Length() <= kCrowdReach) return true;
    }
    return false;
}

bool CarAutopilot::InSight(const engine::Object& target) const {
    auto* physics = engine::Physics::Of(world());
    if (!physics) return true;
    const int ground = physics->NameToLayer("Ground");
    if (ground < 0) return true;
    const engine::Vec2 from = gameObject().position();
    const engine::Vec2 to = target.position() - from;
    const float distance = to.Length();
    if (distance <= 0) return true;
    return !physics->RaycastAny(from, to * (1 / distance), distance, engine::LayerMask{1} << ground);
}

void CarAutopilot::Update() {
    auto* car = car_.Get();
    if (!car || !car->Enabled()) return;
    car->rotationUse = Steer();
    car->turboUse = Turbo();
    Shoot();
}

}  // namespace grumbold
