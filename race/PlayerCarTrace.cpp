/*
 * Watches the car it sits on and writes trace lines for jumps and for rivals met. Each frame in
 * which time runs, it makes two separate checks: one adds up the time without wheel contact and
 * reports it on landing, the other compares distances and remembers whom it has reported.
 */
#include "race/PlayerCarTrace.h"

#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"

#include <algorithm>
#include <cstdio>

namespace grumbold {

void PlayerCarTrace::Start() { car_ = GetComponent<Car2DController>(); }

void PlayerCarTrace::Update() {
    if (world().time().timeScale == 0) return;
    WatchTheWheels();
    WatchTheRivals();
}

void PlayerCarTrace::WatchTheWheels() {
    auto* car = car_.Get();
    if (!car || car->Wheels.empty()) return;
    const bool down = std::any_of(car->Wheels.begin(), car->Wheels.end(), [](const auto& w) { return w.CollNum > 0; });
    if (!down) {
        airborne_ += world().time().deltaTime;
        return;
    }
    // A hop of 0.3 s is dropped without a line, while one of 0.72 s emits "0.72"; both reset the
    // count.
    if (airborne_ >= kShortestJump) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", airborne_);
        engine::Trace::Emit("jump", seconds);
    }
    airborne_ = 0;
}

void PlayerCarTrace::WatchTheRivals() {
    auto* race = RaceManager::instance();
    if (!race || !race->isStarted()) return;
    const engine::Vec2 at = gameObject().position();
    for (const auto& t : race->carTransforms()) {
        engine::Object* rival = t.Get();
        if (!rival || !rival->activeInHierarchy() || !rival->CompareTag("CarEnemy")) continue;
        if ((rival->position() - at).Length() > kNearReach) continue;
        // Keeps a rival that leaves and comes back from being traced twice.
        if (std::any_of(met_.begin(), met_.end(), [&](const auto& h) { return h.Get() == rival; })) continue;
        met_.emplace_back(rival);
        engine::Trace::Emit("near", rival->name());
    }
}

}  // namespace grumbold
