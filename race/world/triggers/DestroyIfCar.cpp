/*
 * Switches its object off before telling the activator about it; the check for an active object
 * keeps a second car part from reporting it again.
 */
#include "race/world/triggers/DestroyIfCar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectsActivator.h"

namespace grumbold {

void DestroyIfCar::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayerCarTag(other.tag()) || !gameObject().activeInHierarchy()) return;
    gameObject().SetActive(false);
    if (auto* activator = ObjectsActivator::activator()) activator->DestroyedObject(&gameObject());
}

}  // namespace grumbold
