/*
 * Sets the listed bodies non-kinematic when a collider with a player car tag enters, skipping dead
 * handles, then switches its own object off.
 */
#include "race/world/triggers/AwakePhysIfCar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/world/objects/ObjectActor.h"

namespace grumbold {

void AwakePhysIfCar::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayerCarTag(other.tag())) return;
    for (auto& h : KinematicObjects)
        if (auto* body = h.Get()) body->SetKinematic(false);
    gameObject().SetActive(false);
}

}  // namespace grumbold
