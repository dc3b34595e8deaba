/*
 * Holds the flag, routine and gauge handling that the modules share. A flag is stored before its
 * hook runs, so the hook already sees the new state; an onModuleEnable that calls a method testing
 * moduleEnabled() relies on this.
 */
#include "vehicles/gen2/NEWCar2DModuleBase.h"

#include "engine/scene/Object.h"
#include "vehicles/gen2/Barrel.h"

namespace grumbold {

void NEWCar2DModuleBase::SetModuleEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (enabled)
        onModuleEnable();
    else
        onModuleDisable();
}

void NEWCar2DModuleBase::SetModuleInited(bool inited) {
    if (inited == _inited) return;
    _inited = inited;
    if (inited) onModuleInited();
}

void NEWCar2DModuleBase::StartRoutineOnce(engine::RoutineId& slot, engine::Routine routine) {
    // Zero means that nothing was started into this slot yet.
    if (slot != 0 && IsRoutineRunning(slot)) return;
    slot = StartRoutine(std::move(routine));
}

Barrel& NEWCar2DModuleBase::OwnGauge(engine::Handle<Barrel>& slot) {
    if (auto* gauge = slot.Get()) return *gauge;
    auto* gauge = gameObject().AddComponent<Barrel>();
    slot = gauge;
    return *gauge;
}

}  // namespace grumbold
