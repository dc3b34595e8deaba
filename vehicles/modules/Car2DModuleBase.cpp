/*
 * Gives modules timed routines, delayed destroying and hiding of objects, and a gauge that drains
 * in use and refills over time. Routines started through StartCourotine are remembered and stopped
 * with the module; the delayed destroy and hide go straight to the runner and finish even if the
 * module is gone. The gauge runs its own per-frame loop and stops it in its destructor.
 */
#include "vehicles/modules/Car2DModuleBase.h"

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/modules/Barrel.h"

#include <algorithm>

namespace grumbold {

Car2DModuleBase::~Car2DModuleBase() {
    for (auto& r : routines_) r.Stop();
}

engine::Object* Car2DModuleBase::Instantiate(const engine::Object& original) {
    return original.world().templates().Clone(original);
}

RunnerRoutine Car2DModuleBase::StartCourotine(engine::Routine routine) {
    // Finished routines are dropped here, so the list does not grow with every start.
    std::erase_if(routines_, [](const RunnerRoutine& r) { return !r.Running(); });
    RunnerRoutine started = StartOnRunner(std::move(routine));
    if (started.Running()) routines_.push_back(started);
    return started;
}

namespace {
engine::Routine DestroyLater(engine::Handle<engine::Object> object, double seconds) {
    co_await engine::WaitSeconds(seconds);
    // The object may have been destroyed during the wait, so it is looked up again.
    if (auto* o = object.Get()) o->world().Destroy(o);
}
}  // namespace

void Car2DModuleBase::Destroy(engine::Object* object, int time) {
    if (!object || time < 0) return;
    if (time == 0) {
        object->world().Destroy(object);
        return;
    }
    StartOnRunner(DestroyLater(object, time));
}

void Car2DModuleBase::Disable(engine::Object* object, float t) {
    if (object) StartOnRunner(DisableI(object, t));
}

// Waits until t seconds have passed since the start: begun at 12 with t 2, it hides the object
// once the time reaches 14. With t at or below zero, or no world, it does not wait.
engine::Routine Car2DModuleBase::DisableI(engine::Handle<engine::Object> object, float t) {
    auto* world = engine::World::Current();
    double start = world ? world->time().time : 0;
    while (t > 0 && world && world->time().time - start < t) co_await engine::NextFrame();
    if (auto* o = object.Get()) o->SetActive(false);
}

float Car2DModuleBase::Randomize(float min, float max) { return engine::Random::Shared().Range(min, max); }

// -- the gauge --

Car2DModuleBase::Barrel::~Barrel() { routine_.Stop(); }

void Car2DModuleBase::Barrel::Start() {
    // A second loop would drain and refill the gauge twice per frame.
    if (routine_.Running()) return;
    routine_ = StartOnRunner(Run());
}

void Car2DModuleBase::Barrel::Use() {
    // The upper bound is kept at zero or more because std::clamp is undefined when its bounds are
    // reversed.
    Value = std::clamp(Value - UsageValue, 0.0f, std::max(MaxValue, 0.0f));
    OnValueChangedEvent.Invoke();
}

// Cost is a percentage of the maximum: 25 on a gauge of 200 adds 50, capped at MaxValue.
void Car2DModuleBase::Barrel::Increase(float Cost) {
    Value = std::min(MaxValue, Value + MaxValue / 100.0f * Cost);
    OnValueChangedEvent.Invoke();
}

float Car2DModuleBase::Barrel::Fraction() const { return MaxValue > 0 ? Value / MaxValue : 0.0f; }

void Car2DModuleBase::Barrel::Step(float frameTime) {
    if (isUse) {
        Use();
        return;
    }
    if (!Restore || frameTime <= 0) return;
    float top = std::max(MaxValue, 0.0f);
    if (RestoreTime <= 0) {
        Value = top;
        return;
    }
    // Refills evenly over RestoreTime seconds: a maximum of 100 and a time of 5 add 0.4 in a 0.02
    // s frame.
    Value = std::clamp(Value + MaxValue / RestoreTime * frameTime, 0.0f, top);
}

engine::Routine Car2DModuleBase::Barrel::Run() {
    for (;;) {
        auto* world = engine::World::Current();
        Step(world ? static_cast<float>(world->time().deltaTime) : 0.0f);
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
