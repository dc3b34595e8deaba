/*
 * Whatever collider enters, the linked spike is activated; an empty handle ignores the contact.
 */
#include "race/world/SpikeTrigger.h"

#include "race/world/SpikeController.h"

namespace grumbold {

void SpikeTrigger::OnTriggerEnter(engine::Collider&) {
    if (auto* s = spike.Get()) s->onActivate();
}

}  // namespace grumbold
