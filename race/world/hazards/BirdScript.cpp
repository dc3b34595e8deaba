#include "race/world/hazards/BirdScript.h"

#include "core/audio/Audio.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/hazards/HazardTrace.h"
#include "race/world/activation/ObjectsActivator.h"

namespace grumbold {

namespace {

// Fall time is counted down in steps of 0.02, which a float does not hold
// exactly: what is left after the last whole step is rounding, not a step.
constexpr float kSpent = 1e-4f;

}  // namespace

void BirdScript::EnableCollider(bool on) {
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void BirdScript::Start() { EnableCollider(false); }

void BirdScript::OnBecameVisible() {
    EnableCollider(true);
    gameObject().SetActive(true);
    if (!IsRoutineRunning(flight_)) flight_ = StartRoutine(Fly());
}

void BirdScript::OnBecameInvisible() {
    EnableCollider(false);
    gameObject().SetActive(false);
}

engine::Routine BirdScript::Fly() {
    for (;;) {
        co_await engine::NextFixedStep();
        if (isLive) {
            transform().Translate(Speed);
            continue;
        }
        if (FallTime > kSpent) {
            FallTime -= static_cast<float>(world().time().fixedDeltaTime);
            transform().Translate(FallSpeed);
            transform().SetLocalRotation(transform().localRotation() + kTurnPerStep);
            continue;
        }
        // A bird that has fallen is gone for good: the activator would
        // otherwise switch it on again, hanging in the air where it ended.
        gameObject().SetActive(false);
        if (auto* activator = ObjectsActivator::activator()) activator->DestroyedObject(&gameObject());
        co_return;
    }
}

void BirdScript::OnTriggerEnter(engine::Collider& other) {
    if (!isLive) return;
    Audio::Play("game_bird1", 0.6f);
    isLive = false;
    if (IsPlayersCarPart(other)) engine::Trace::Emit("hazard", "bird");
}

}  // namespace grumbold
