/*
 * Each frame the component reads the player's truck into a pose and passes it to the watch, which
 * holds the resting time and the shown flag. The label is switched only when the watch's answer
 * changes. Outside a running race the label is taken down and the watch starts afresh.
 */
#include "race/hud/RoofHint.h"

#include "engine/log/Trace.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"

#include <cmath>

namespace grumbold {

bool RoofWatch::Step(float dt, const Pose& pose) {
    // Wrapping comes first so that full turns don't count: a rotation of 350 degrees is a tilt of
    // 10.
    const float tilt = std::fabs(engine::WrapAngle(pose.angle));
    if (shown_) {
        // However long it takes: the words stay until the wheels are down.
        if (pose.wheelDown && tilt < kWheelsAngle) Reset();
        return shown_;
    }
    const bool resting = tilt > kRoofAngle && !pose.wheelDown && pose.speed < kStillSpeed &&
                         std::fabs(pose.spin) < kStillSpin;
    // The rest must be unbroken: 1.5 seconds followed by one frame of movement counts from zero
    // again.
    restingFor_ = resting ? restingFor_ + dt : 0;
    if (restingFor_ >= kWait) shown_ = true;
    return shown_;
}

void RoofWatch::Reset() {
    restingFor_ = 0;
    shown_ = false;
}

void RoofHint::Start() {
    if (auto* o = hint.Get()) o->SetActive(false);
}

void RoofHint::Update() {
    auto* race = RaceManager::instance();
    Car2DController* car = race ? race->carController.Get() : nullptr;
    // No hint before the start, after the end or without a truck to turn.
    if (!car || !race->isStarted() || race->isFinished || !car->gameObject().activeInHierarchy()) {
        // The flag has to be read before Reset clears it, or the label would stay on.
        if (watch_.shown()) Show(false);
        watch_.Reset();
        return;
    }
    RoofWatch::Pose pose;
    pose.angle = car->gameObject().rotation();
    for (const auto& w : car->Wheels) pose.wheelDown = pose.wheelDown || w.CollNum > 0;
    if (auto* body = car->rigidbody.Get()) {
        pose.speed = body->velocity().Length();
        pose.spin = body->angularVelocity();
    }
    const bool was = watch_.shown();
    const bool now = watch_.Step(static_cast<float>(world().time().deltaTime), pose);
    if (now != was) Show(now);
}

void RoofHint::Show(bool shown) {
    if (auto* o = hint.Get()) o->SetActive(shown);
    engine::Trace::Emit("hint", shown ? "roof show" : "roof hide");
}

}  // namespace grumbold
