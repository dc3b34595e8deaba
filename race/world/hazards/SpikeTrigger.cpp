/*
 * Passes zone entries on to the linked spike controller, if one resolves.
 */
#include "race/world/hazards/SpikeTrigger.h"

#include "race/world/hazards/SpikeController.h"

namespace grumbold {

void SpikeTrigger::OnTriggerEnter(engine::Collider&) {
    if (auto* s = spike.Get()) s->onActivate();
}

}  // namespace grumbold
