/*
 * Tells the player's own car from other colliders by tag and by place in the object tree, and uses
 * that answer to trace a hazard once per flag held by the caller.
 */
#include "race/world/hazards/HazardTrace.h"

#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/world/objects/ObjectActor.h"
#include "vehicles/Car2DController.h"

namespace grumbold {

bool IsPlayersCarPart(const engine::Collider& collider) {
    if (!IsPlayerCarTag(collider.tag())) return false;
    auto* race = RaceManager::instance();
    auto* car = race ? race->carController.Get() : nullptr;
    if (!car) return true;  // outside a race the tag is all there is
    const engine::Object& part = collider.gameObject();
    return &part == &car->gameObject() || part.IsChildOf(&car->gameObject());
}

void TraceHazardOnce(bool& traced, const engine::Collider& by, const char* kind) {
    if (traced || !IsPlayersCarPart(by)) return;
    // Set only after the player test, so a rival's touch doesn't use up the one trace.
    traced = true;
    engine::Trace::Emit("hazard", kind);
}

}  // namespace grumbold
