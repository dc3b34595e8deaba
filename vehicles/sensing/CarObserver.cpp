/*
 * Counts a car's flips and announces them. Contacts from the body parts, the wheels and the car's
 * own object all meet in OnContact, which passes them to counter_. FlipRoutine feeds the same
 * counter the car's rotation at every fixed step and raises OnFlipevent when it returns a count.
 */
#include "vehicles/sensing/CarObserver.h"

#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/WheelComponent.h"
#include "vehicles/damage/CarComponentDamage.h"

#include <string>

namespace grumbold {

void CarObserver::Start() {
    // The callbacks hold a handle, not a bare pointer, so a relay that outlives this observer
    // finds nothing to call. The ids are kept for OnDestroy to unsubscribe.
    engine::Handle<CarObserver> self(this);
    for (auto* part : gameObject().GetComponentsInChildren<CarComponentDamage>(true)) {
        int id = part->CollisEvent.Add([self](const engine::Collision& c, bool wheel) {
            if (auto* o = self.Get()) o->OnContact(c, wheel);
        });
        bodies_.push_back({part, id});
    }
    for (auto* circle : gameObject().GetComponentsInChildren<engine::CircleCollider>(true)) {
        auto* relay = circle->gameObject().GetComponent<WheelComponent>();
        if (!relay) continue;
        int id = relay->WheelCollisEvent.Add([self](const engine::Collision& c, bool wheel) {
            if (auto* o = self.Get()) o->OnContact(c, wheel);
        });
        wheels_.push_back({relay, id});
    }
}

// CheckFlip must be true before the routine starts, or its loop would end at once.
void CarObserver::OnEnable() {
    CheckFlip = true;
    // A car switched off and on again measures its turn afresh.
    counter_.lastAngle.reset();
    StartRoutine(FlipRoutine());
}

void CarObserver::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision, false); }

void CarObserver::OnDestroy() {
    for (auto& s : bodies_)
        if (auto* relay = s.relay.Get()) relay->CollisEvent.Remove(s.id);
    for (auto& s : wheels_)
        if (auto* relay = s.relay.Get()) relay->WheelCollisEvent.Remove(s.id);
    bodies_.clear();
    wheels_.clear();
}

// Touching a rival doesn't count as a contact. A collision without a collider does, and without an
// "EnemyCar" layer so does every other.
void CarObserver::OnContact(const engine::Collision& collision, bool isWheel) {
    if (collision.collider) {
        auto* physics = engine::Physics::Of(world());
        const int rivals = physics ? physics->NameToLayer("EnemyCar") : -1;
        if (rivals >= 0 && collision.collider->layer() == rivals) return;
    }
    counter_.Contact(isWheel);
}

engine::Routine CarObserver::FlipRoutine() {
    while (CheckFlip) {
        if (auto count = counter_.Step(gameObject().rotation())) {
            engine::Trace::Emit("flip", std::to_string(*count));
            OnFlipevent.Invoke(*count);
        }
        // Waiting here gives the counter one angle per physics step; clearing CheckFlip ends the
        // loop at the next one.
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
