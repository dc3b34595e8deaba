#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

/// The one component of a scene on which every vehicle module routine runs
/// (gauges, rival drive and balance, death timers). It lives on the scene
/// object "_car2dModuleBase" and goes with its scene, which ends all of them.
class ModuleRoutineRunner : public engine::Component {
public:
    static constexpr const char* kObjectName = "_car2dModuleBase";

    /// The scene's runner, made on first use (and again after a scene change).
    static ModuleRoutineRunner* instance();
    /// The runner if one exists, without making one.
    static ModuleRoutineRunner* InstanceIfExist();

    void OnDestroy() override;

private:
    static engine::Handle<ModuleRoutineRunner> s_instance;
};

/// A routine started on the runner, as its starter keeps it: it is running
/// while the runner that hosts it lives and has not finished it.
struct RunnerRoutine {
    engine::Handle<ModuleRoutineRunner> runner;
    engine::RoutineId id = 0;

    bool Running() const;
    void Stop();
};

/// Starts a routine on the scene's runner.
RunnerRoutine StartOnRunner(engine::Routine routine);

}  // namespace grumbold
