#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

class Barrel;

/// Common base of the second-generation vehicle modules: each module is a
/// component of the car object, runs its routines on itself and reacts to
/// the first switch of its enabled and initialised flags. Nothing in the
/// game assembles these modules; an owner initialises (`Init` or `InitAI`)
/// and enables them.
class NEWCar2DModuleBase : public engine::Component {
public:
    bool moduleEnabled() const { return _enabled; }
    /// From false to true runs onModuleEnable; from true to false runs
    /// onModuleDisable; setting the value it already has changes nothing.
    void SetModuleEnabled(bool enabled);
    bool moduleInited() const { return _inited; }
    /// From false to true runs onModuleInited.
    void SetModuleInited(bool inited);

protected:
    virtual void onModuleEnable() = 0;
    virtual void onModuleInited() = 0;
    /// The module was switched off (a module that must stop at once, such
    /// as a firing turbo, says so here).
    virtual void onModuleDisable() {}

    /// Starts the routine unless the one started into `slot` still runs, so
    /// a module never runs two of the same kind at once.
    void StartRoutineOnce(engine::RoutineId& slot, engine::Routine routine);
    /// The gauge `slot` holds, or else a new one added to the module's
    /// object and kept in `slot`: each module has a gauge of its own.
    Barrel& OwnGauge(engine::Handle<Barrel>& slot);

    bool _enabled = false;
    bool _inited = false;
};

}  // namespace grumbold
