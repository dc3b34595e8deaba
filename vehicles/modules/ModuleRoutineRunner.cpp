/*
 * Gives module routines one host per scene, found through a static handle and made when
 * StartOnRunner first needs it.
 */
#include "vehicles/modules/ModuleRoutineRunner.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

engine::Handle<ModuleRoutineRunner> ModuleRoutineRunner::s_instance;

ModuleRoutineRunner* ModuleRoutineRunner::InstanceIfExist() {
    ModuleRoutineRunner* live = s_instance.Get();
    // An object marked as destroyed can still be reached by its handle; counting it as absent
    // makes instance() create a fresh one.
    if (live && live->gameObject().destroyed()) return nullptr;
    return live;
}

ModuleRoutineRunner* ModuleRoutineRunner::instance() {
    if (auto* live = InstanceIfExist()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* runner = world->CreateObject(kObjectName)->AddComponent<ModuleRoutineRunner>();
    s_instance = runner;
    return runner;
}

void ModuleRoutineRunner::OnDestroy() {
    // Clears the slot only if it is still its own, as a successor may have taken it.
    if (s_instance.Get() == this) s_instance.Reset();
}

bool RunnerRoutine::Running() const {
    auto* r = runner.Get();
    return r && id != 0 && r->IsRoutineRunning(id);
}

void RunnerRoutine::Stop() {
    if (auto* r = runner.Get(); r && id != 0) r->StopRoutine(id);
    runner.Reset();
    id = 0;
}

RunnerRoutine StartOnRunner(engine::Routine routine) {
    RunnerRoutine started;
    auto* runner = ModuleRoutineRunner::instance();
    // Without a world the returned record stays empty, and Running() is false.
    if (!runner) return started;
    started.runner = runner;
    started.id = runner->StartRoutine(std::move(routine));
    return started;
}

}  // namespace grumbold
