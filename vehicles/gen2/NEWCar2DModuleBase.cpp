#include "vehicles/gen2/NEWCar2DModuleBase.h"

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
    if (slot != 0 && IsRoutineRunning(slot)) return;
    slot = StartRoutine(std::move(routine));
}

}  // namespace grumbold
