/*
 * Turns a tutorial marker of the track into a trigger zone carrying its lesson; the kind is
 * checked first, so another marker returns before anything on it changes.
 */
#include "race/tutorial/TutorialZone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/tutorial/TutorialTrigger.h"

namespace grumbold {

void PlaceTutorialZone(engine::World& world, engine::Object& marker, SpawnKind kind) {
    TutorialType type;
    switch (kind) {
        case SpawnKind::TutorialBalance: type = TutorialType::balance; break;
        case SpawnKind::TutorialNitro: type = TutorialType::nitro; break;
        case SpawnKind::TutorialRocket: type = TutorialType::rocket; break;
        default: return;
    }
    // Pickups' layer: it meets the cars and never the ground.
    if (auto* physics = engine::Physics::Of(world)) {
        const int layer = physics->NameToLayer("Pickup");
        if (layer >= 0) marker.SetLayer(layer);
    }
    auto* box = marker.AddComponent<engine::BoxCollider>();
    box->SetSize({2, 40});
    // Measured about its centre, the box reaches from 8 below the marker to 32 above it: 12 - 20
    // and 12 + 20.
    box->SetOffset({0, 12});
    box->SetTrigger(true);
    marker.AddComponent<TutorialTrigger>()->typeTutorialTriger = type;
}

}  // namespace grumbold
