/*
 * Connects a component to its world: switching it on or off updates the frame-call lists before
 * the callbacks run, and routine calls go to the world's scheduler.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled) world().frameCalls_.Add(this);
    else world().frameCalls_.Remove(this);
    if (enabled) {
        world().AwakeAndEnable(this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// A refused routine is destroyed without having run. Only the object's state is checked, so a
// switched-off component on an active object can still start one.
RoutineId Component::StartRoutine(Routine routine) {
    if (destroyed_ || !object_->activeInHierarchy()) return 0;
    return world().routines().Start(*this, std::move(routine), world().time());
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAllOf(*this); }
bool Component::IsRoutineRunning(RoutineId id) const { return world().routines().IsRunning(id); }

}  // namespace engine
