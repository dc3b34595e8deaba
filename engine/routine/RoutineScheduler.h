#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {

class Component;
struct Time;

/// Runs the world's routines at the points of the frame they wait for.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineId id) const;
    /// Routines started and not yet ended or stopped for good.
    std::size_t Count() const { return routines_.size() - holes_; }

    /// Resumes every routine waiting for one of the given kinds and whose
    /// wait is over.
    void RunFrame(const Time& time);      // Frame, Seconds, RealSeconds, Condition
    void RunFixedStep(const Time& time);  // FixedStep
    void RunEndOfFrame(const Time& time); // EndOfFrame
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Handle<Component> owner;
        Routine::Handle root;
        bool stopped = false;
    };
    template <class Pred>
    void RunWhere(const Time& time, Pred ready);
    /// Resumes the innermost routine and unwinds finished children; returns
    /// false when the whole routine has ended.
    bool Step(Entry& e, const Time& time);
    void ArmWait(Routine::Handle h, const Time& time);
    void MarkStopped(Entry& e);
    /// Ends every stopped routine, in the order they were started. Their
    /// entries stay behind as holes (stopped, no root), so that the entries
    /// after them need not move; the holes are closed once they add up.
    void Sweep();

    std::vector<Entry> routines_;
    RoutineId nextId_ = 1;
    std::size_t stopped_ = 0;  // entries marked stopped and not yet swept
    std::size_t firstStopped_ = 0;  // the earliest of them, while stopped_ > 0
    std::size_t holes_ = 0;  // entries of routines already ended, not yet closed up
    bool running_ = false;
};

}  // namespace engine
