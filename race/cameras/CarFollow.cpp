/*
 * Steers the race camera: StartFollow hands the car and camera to the zoom and offset tools, and
 * LateUpdate steps both. The car handle must be set before StartFollow, which passes its current
 * object on. A kill event reaches the shake through the subscription made there. Follow is a
 * separate, simpler follower that is idle until SetOnStart records its offset.
 */
#include "race/cameras/CarFollow.h"

#include "engine/render/Camera.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"

#include <algorithm>

namespace grumbold {

CarFollow* CarFollow::instance() {
    return _instance.Get([](engine::World& world) { return world.FindObjectOfType<CarFollow>(); });
}

void CarFollow::StartFollow() {
    if (auto* race = RaceManager::instance()) {
        // Dropping the earlier subscription keeps a repeated StartFollow from shaking twice for
        // one kill.
        if (killSubscription_) race->onEnemyKilledEvent.Remove(killSubscription_);
        killSubscription_ = race->onEnemyKilledEvent.Add([h = engine::Handle<CarFollow>(this)] {
            if (auto* self = h.Get()) self->Shake();
        });
    }
    auto* camera = gameObject().GetComponent<engine::Camera>();
    zoom.Start(car.Get(), camera);
    offset.Start(car.Get(), camera);
}

void CarFollow::StopFollow() {
    zoom.Enabled = false;
    offset.Enabled = false;
}

void CarFollow::Shake() {
    if (auto* kit = shake.Get()) kit->Shake();
}

void CarFollow::LateUpdate() {
    auto& time = world().time();
    if (time.timeScale == 0) return;
    const float dt = static_cast<float>(time.deltaTime);
    // Zoom goes first: Offset::Step turns screen points into world points with the camera size set
    // here.
    zoom.Step(dt);
    offset.Step(dt);
}

void CarFollow::OnDestroy() { _instance.Forget(); }

void Follow::SetOnStart(engine::Object* target) {
    Target = target;
    if (target) _cameraOffset = gameObject().position() - target->position();
    inited = true;
}

void Follow::LateUpdate() {
    auto* target = Target.Get();
    if (!inited || !target) return;
    engine::Vec2 goal = target->position() + _cameraOffset;
    engine::Vec2 here = gameObject().position();
    float t = std::clamp(SmoothFactor, 0.0f, 1.0f);
    // Covers a fixed share of the gap per frame: at 0.25 a gap of 10 shrinks to 7.5, and at 1 the
    // camera snaps to the goal.
    gameObject().SetPosition(here + (goal - here) * t);
}

}  // namespace grumbold
