#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "vehicles/modules/ModuleRoutineRunner.h"

#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// Common base of the vehicle modules (engine, suspension, power, weapon,
/// health, ghost): plain objects owned by their car controller. Their timed
/// routines run on the scene's ModuleRoutineRunner; a module stops the
/// routines it started when it is destroyed, so none outlives its module.
class Car2DModuleBase {
public:
    struct Barrel;

    Car2DModuleBase() = default;
    Car2DModuleBase(const Car2DModuleBase&) = delete;
    Car2DModuleBase& operator=(const Car2DModuleBase&) = delete;
    virtual ~Car2DModuleBase();

    /// An engine copy of the object (its template's fresh instance).
    static engine::Object* Instantiate(const engine::Object& original);
    /// Starts a routine of this module on the runner.
    RunnerRoutine StartCourotine(engine::Routine routine);
    /// time 0: destroy now (end of frame); above 0: after that many seconds; below 0: nothing.
    static void Destroy(engine::Object* object, int time);
    /// Hides the object after t seconds of game time.
    static void Disable(engine::Object* object, float t);
    /// The routine behind Disable: it holds only a handle, so it may outlive any module.
    static engine::Routine DisableI(engine::Handle<engine::Object> object, float t);
    static float Randomize(float min, float max);

private:
    std::vector<RunnerRoutine> routines_;
};

}  // namespace grumbold
