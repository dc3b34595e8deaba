/*
 * Moves rivals between two states, live on the ground and parked in the air, by their distance
 * along x from this component's object. Start sets the reach and waits for the player's car,
 * Collect then records and parks the rivals, and from there Update does the work. Its order
 * matters: switched-off rivals are dropped first, the window is applied next, then the race start
 * is noticed, and only after that are parked rivals carried along.
 */
#include "vehicles/rivals/AIMove.h"

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

bool AIMove::IsBonusScene(std::string_view sceneName) {
    if (sceneName.size() < 3) return false;
    char c = sceneName[2];
    // Only this one character counts, so "lv4" is a bonus scene, while "lv3" and "lv12" are not.
    return c >= '0' && c <= '9' && c - '0' > 3;
}

float AIMove::SetDownAngle(engine::Vec2 A, engine::Vec2 B) {
    // A is the left point, so level ground gives atan2(0, -w), which is 180 degrees, and a result
    // of 360. With B one up for one across, the angle is -135 and the result 45.
    float a = std::atan2(A.y - B.y, A.x - B.x);
    // Coinciding points give no direction; the turn is then the one for a = 1.
    if (a == 0) a = 1;
    return a * 57.29578f + 180.0f;
}

// An orthographic size of 10 and an aspect of 1.6 give a reach of 40. With no camera at all it
// stays 0, and outside bonus levels no rival then comes into play.
void AIMove::Start() {
    if (auto* cam = GetComponent<engine::Camera>())
        distanceToActivate = cam->orthographicSize * 2.5f * cam->aspect();
    else if (auto* main = engine::Camera::main(world()))
        distanceToActivate = main->orthographicSize * 2.5f * main->aspect();
    StartRoutine(waitForCar());
}

// The player's car may appear later than this component, so its tag is looked for once a frame;
// Update stays idle until Collect sets `inited`.
engine::Routine AIMove::waitForCar() {
    while (!world().FindWithTag("CarMain")) co_await engine::NextFrame();
    Collect();
}

void AIMove::Collect() {
    // This is the component's own object, so the window is measured from it and not from the
    // player's car.
    mainCar = &gameObject();
    followerPosition = gameObject().position();
    const auto* scene = world().scenes().GetActiveScene();
    isBonusLevel = scene && IsBonusScene(scene->name);
    for (engine::Object* o : world().FindGameObjectsWithTag("CarEnemy")) {
        auto* ai = o->GetComponent<Car2DAIController>();
        if (!ai) continue;
        AiVisibility record;
        record.transform = o;
        record.ai = ai;
        std::vector<engine::Object*> wheels = ai->WheelsTransforms();
        if (!ai->built() || wheels.size() < 2) {
            // Refused at assembly: it can never be set down on the ground.
            engine::Log::Warning("AIMove: the rival \"" + o->name() + "\" is not assembled; it stays out of the race");
            ai->SetEnabled(false);
            o->SetActive(false);
            continue;
        }
        // The first two wheels are put in order of x, because OnVisible takes entry 0 as rear and
        // SetDownAngle needs the left point first.
        if (wheels[0]->position().x > wheels[1]->position().x) std::reverse(wheels.begin(), wheels.end());
        for (auto* w : wheels) record.wheels.emplace_back(w);
        // This switches the modules off but leaves the component's own enabled flag alone; Update
        // drops records by that flag, so a parked rival stays in the list.
        ai->Enabled(false);
        o->SetActive(false);
        aiCars.push_back(std::move(record));
    }
    raceMgr = RaceManager::instance();
    // The race's own car: a ghost car carries the same tag.
    engine::Handle<Car2DController> player;
    if (auto* race = raceMgr.Get()) player = race->carController;
    else if (engine::Object* main = world().FindWithTag("CarMain")) player = main->GetComponent<Car2DController>();
    // Callbacks set by the owner before the cars were found are kept.
    if (player && !EnterTarget)
        EnterTarget = [player](engine::Object& rival) {
            if (auto* car = player.Get()) car->WeaponModule->AddTarget(&rival);
        };
    if (player && !ExitTarget)
        ExitTarget = [player](engine::Object& rival) {
            if (auto* car = player.Get()) car->WeaponModule->RemoveTarget(&rival);
        };
    inited = true;
}

bool AIMove::RaceStarted() const {
    // Outside a race there is no countdown to wait for.
    if (!raceMgr) return !RaceManager::instance();
    return raceMgr->isStarted();
}

void AIMove::Update() {
    if (!inited || world().time().timeScale == 0) return;
    if (auto* follower = mainCar.Get()) followerPosition = follower->position();

    // OnInvisible runs before the record goes, so that a rival that still exists also leaves the
    // player's targets.
    std::erase_if(aiCars, [this](AiVisibility& record) {
        auto* ai = record.ai.Get();
        if (ai && ai->enabled()) return false;
        OnInvisible(record);
        return true;
    });

    // Runs before the start too, so rivals near the line are already set down, braked and with
    // their modules off.
    for (auto& record : aiCars) Window(record);

    if (!raceIsStarted) {
        if (!RaceStarted()) return;
        raceIsStarted = true;
        // Happens once, for rivals already in play; those that come later are released by
        // OnVisible, which reads raceIsStarted.
        for (auto& record : aiCars) {
            if (!record.visible) continue;
            if (auto* ai = record.ai.Get()) {
                ai->Enabled(true);
                ai->EngineModule->Break(false);
            }
        }
    }

    const float f = followerPosition.x, D = distanceToActivate;
    for (auto& record : aiCars) {
        auto* root = record.transform.Get();
        if (record.visible || !root) continue;
        float r = root->position().x;
        // On a bonus level a rival that has not yet been in play waits where it is instead of
        // being carried ahead.
        if (!isBonusLevel || f - r > D + kLeaveMargin || record.actived) InvisibleMove(record);
    }
}

void AIMove::Window(AiVisibility& record) {
    auto* root = record.transform.Get();
    if (!root) return;
    const float f = followerPosition.x, r = root->position().x, D = distanceToActivate;
    auto bringIn = [&] {
        if (!record.visible) record.visible = OnVisible(record);
    };
    // With a reach of 40 a rival comes in below 40 and leaves above 50; in between it keeps its
    // state. On a bonus level its first entry needs it more than 40 behind, and once `actived` is
    // set the usual window holds.
    if (!isBonusLevel) {
        if (std::fabs(r - f) < D) return bringIn();
    } else {
        if (f - r > D && !record.actived) return bringIn();
        if (std::fabs(f - r) < D && record.actived) return bringIn();
    }
    if (std::fabs(r - f) > D + kLeaveMargin && record.visible) {
        record.visible = false;
        OnInvisible(record);
    }
}

std::optional<engine::Vec2> AIMove::GroundUnder(engine::Vec2 from) const {
    auto* physics = engine::Physics::Of(world());
    if (!physics) return std::nullopt;
    // The default ray-cast layers without what moves about: a rival is set
    // down on the ground, never on a car (its own parked parts included), a
    // wreck, a zombie, a rocket, a pickup or a level object (rivals drive
    // through those). Sensors are skipped.
    const auto& layers = physics->layers();
    engine::LayerMask mask =
        layers.defaultRaycastMask() &
        ~layers.GetMask({"Car", "EnemyCar", "DeadCar", "Zoombie", "Rocket", "Pickup", "LevelObject"});
    auto hit = physics->Raycast(from, {0, -1}, engine::Physics::kUnlimited, mask, engine::QueryTriggers::Ignore);
    if (!hit) return std::nullopt;
    return hit->point;
}

bool AIMove::OnVisible(AiVisibility& record) {
    auto* root = record.transform.Get();
    auto* ai = record.ai.Get();
    if (!root || !ai || record.wheels.size() < 2) return false;
    // Levelled first, so that the rays start under the wheels of an upright car and not of a
    // tilted one.
    root->SetRotation(0);
    auto* rear = record.wheels[0].Get();
    auto* front = record.wheels[1].Get();
    if (!rear || !front) return false;
    auto A = GroundUnder(rear->position() - engine::Vec2{0, kRayStartBelowWheel});
    auto B = GroundUnder(front->position() - engine::Vec2{0, kRayStartBelowWheel});
    if (!A || !B) return false;  // parked, tried again on the next frame

    record.actived = true;
    root->SetRotation(SetDownAngle(*A, *B));
    // Measured from the higher point, so that the uphill wheel does not start in the ground:
    // heights 2 and 5 put the root at 8.75.
    root->SetPosition({root->position().x, std::max(A->y, B->y) + kSetDownHeight});
    ai->Enabled(raceIsStarted);
    ai->EngineModule->Break(!raceIsStarted);
    // The body must stop being kinematic before the push below, as forces do not move a kinematic
    // body.
    SetCarPhysics(record, true);
    root->SetActive(true);
    // Only a rival set down behind gets the push; the mass factor makes it equal for all cars.
    if (root->position().x < followerPosition.x)
        if (auto* body = root->GetComponent<engine::Rigidbody>())
            body->AddForce(engine::Vec2{1, 0} * body->mass() * kCatchUpPush);
    if (EnterTarget) EnterTarget(*root);
    return true;
}

// Update also calls this for rivals that were not visible or whose objects are gone, so each
// handle is tested on its own.
void AIMove::OnInvisible(AiVisibility& record) {
    SetCarPhysics(record, false);
    if (auto* ai = record.ai.Get()) ai->Enabled(false);
    auto* root = record.transform.Get();
    if (!root) return;
    root->SetActive(false);
    root->SetPosition({root->position().x, kParkedHeight});
    root->SetRotation(0);
    if (ExitTarget) ExitTarget(*root);
}

void AIMove::InvisibleMove(AiVisibility& record) {
    auto* root = record.transform.Get();
    auto* ai = record.ai.Get();
    if (!root || !ai) return;
    float r = root->position().x;
    float k = mainCar.Get() && followerPosition.x > r ? kBehindCarryFactor : 1.0f;
    float dt = static_cast<float>(world().time().deltaTime);
    // With a MaxSpeed of 1000 and a frame of 0.02 s the step is 0.14, or 0.7 when behind.
    root->SetPosition({r + dt * k * ai->EngineModule->MaxSpeed * kCarrySpeed, kParkedHeight});
    root->SetRotation(0);
}

void AIMove::SetCarPhysics(AiVisibility& record, bool enable) {
    auto* root = record.transform.Get();
    if (!root) return;
    // Only the root's body is switched; the wheels' bodies keep their setting.
    if (auto* body = root->GetComponent<engine::Rigidbody>()) body->SetKinematic(!enable);
}

}  // namespace grumbold
