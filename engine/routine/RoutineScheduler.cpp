/*
 * Keeps suspended coroutines in the order they were started and resumes those whose wait is over.
 * Start runs a routine to its first wait and stores it; the three frame passes differ only in the
 * test they give RunWhere, which hands due routines to Step. Stopping has two stages: MarkStopped
 * flags an entry, and Sweep later destroys its frames. Sweep is held off while running_ is set,
 * since the routine being stopped may be the one executing.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
void DestroyChain(Routine::Handle h);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : routines_) {
        if (e.root) DestroyChain(e.root);
        // Stopped entries were already taken off their owner's count by MarkStopped.
        if (Component* o = e.owner.Get(); o && !e.stopped) --o->routinesOwned_;
    }
    routines_.clear();
    stopped_ = 0;
    holes_ = 0;
}

// The entry must be an element of routines_, as its index is worked out from its address. Marking
// twice is harmless, so the counts drop once per routine.
void RoutineScheduler::MarkStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    if (stopped_ == 0 || &e < routines_.data() + firstStopped_)
        firstStopped_ = static_cast<std::size_t>(&e - routines_.data());
    ++stopped_;
    if (Component* o = e.owner.Get()) --o->routinesOwned_;
}

void RoutineScheduler::Sweep() {
    if (stopped_ == 0) return;
    // None waits before the first one stopped, and the walk ends at the last.
    std::size_t left = stopped_;
    for (std::size_t i = firstStopped_; left > 0 && i < routines_.size(); ++i) {
        Entry& e = routines_[i];
        if (!e.stopped || !e.root) continue;
        const Routine::Handle root = e.root;
        // Destroying the frames runs the destructors of their locals, so the entry is made a hole
        // first and not touched afterwards.
        e.root = {};
        ++holes_;
        --left;
        DestroyChain(root);
    }
    stopped_ = 0;
    // Closing up moves entries, so it waits until holes are both numerous and at least half: 64
    // holes among 128 entries are closed, 64 among 200 stay.
    if (holes_ >= 64 && holes_ * 2 >= routines_.size()) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.root; }),
                        routines_.end());
        holes_ = 0;
    }
}

// Turns a relative wait into a moment on the clock: WaitSeconds(2) armed at time 10 gets target
// 12.
void RoutineScheduler::ArmWait(Routine::Handle h, const Time& time) {
    auto& p = h.promise();
    p.armedFrame = time.frameCount;
    if (p.wait == WaitKind::Seconds) p.target += time.time;
    else if (p.wait == WaitKind::RealSeconds) p.target += time.realtimeSinceStartup;
}

namespace {
// A promise holds its child as a plain handle, which frees nothing by itself. The child goes first
// because it may refer to locals of the frame awaiting it.
void DestroyChain(Routine::Handle h) {
    if (!h) return;
    if (h.promise().child) DestroyChain(h.promise().child);
    h.destroy();
}
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().wait == WaitKind::Child && h.promise().child && !h.promise().child.done())
        h = h.promise().child;
    return h;
}
}  // namespace

// Runs until some level waits or the outermost ends. If a parent awaits a child that ends without
// waiting, both the child and the rest of the parent run within this one call. The caller destroys
// the frames when this returns false.
bool RoutineScheduler::Step(Entry& e, const Time& time) {
    Routine::Handle h = Innermost(e.root);
    for (;;) {
        h.promise().wait = WaitKind::None;
        h.resume();
        // An error at any depth ends the whole routine; it is logged here and not passed on to the
        // awaiting parent.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine stopped by an error: ") + ex.what());
            } catch (...) {
                Log::Error("routine stopped by an error");
            }
            return false;
        }
        if (!h.done()) {
            if (h.promise().wait == WaitKind::Child) {
                // A nested routine: run it at once up to its first wait.
                h = h.promise().child;
                continue;
            }
            ArmWait(h, time);
            return true;
        }
        // This level ended: its parent continues right away.
        Routine::Handle parent = h.promise().parent;
        if (!parent) return false;
        // The finished child is suspended at its end, so its frame can be destroyed. The link is
        // cleared so that nothing follows it to a freed frame.
        DestroyChain(parent.promise().child);
        parent.promise().child = {};
        h = parent;
    }
}

// Returns 0 only for an empty routine. One that ends in its first step still gets an id, but is
// never stored, so IsRunning is false for it.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
    if (!routine.valid()) return 0;
    Entry e{nextId_++, Handle<Component>(&owner), routine.Release()};
    RoutineId id = e.id;
    bool wasRunning = running_;
    // Makes a Stop called from inside the first step mark only. The old value is put back because
    // Start may itself be called from a running pass.
    running_ = true;
    bool alive = Step(e, time);
    running_ = wasRunning;
    if (!alive) {
        DestroyChain(e.root);
        return id;
    }
    routines_.push_back(e);
    ++owner.routinesOwned_;
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) MarkStopped(e);
    if (!running_) {
        Sweep();
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Most components switched off or destroyed own no routine: nothing to
    // look for, and nothing stopped earlier waits to be swept.
    if (owner.routinesOwned_ == 0 && stopped_ == 0) return;
    // The owner is alive, so its handle matches an entry's without looking
    // it up; the scan ends once every routine it owns is marked.
    const Handle<Component> self(const_cast<Component*>(&owner));
    for (auto& e : routines_) {
        if (e.stopped) continue;
        // Entries whose owner is gone are marked along the way; those past the break are caught by
        // RunWhere.
        if (e.owner == self || !e.owner) {
            MarkStopped(e);
            if (e.owner == self && owner.routinesOwned_ == 0) break;
        }
    }
    if (!running_) {
        Sweep();
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : routines_)
        if (e.id == id && !e.stopped) return true;
    return false;
}

template <class Pred>
void RoutineScheduler::RunWhere(const Time& time, Pred ready) {
    bool wasRunning = running_;
    running_ = true;
    // Routines started during this pass wait for the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        // Holes keep their stopped flag, so this also keeps their empty root from reaching
        // Innermost.
        if (routines_[i].stopped) continue;
        if (!routines_[i].owner) {
            MarkStopped(routines_[i]);
            continue;
        }
        Routine::Handle inner = Innermost(routines_[i].root);
        if (!ready(inner.promise())) continue;
        // Step gets a copy because a routine started inside it can reallocate the vector. The
        // index stays right, as no Sweep moves entries during the pass.
        Entry copy = routines_[i];
        bool alive = Step(copy, time);
        // Step may have started routines (reallocating the vector).
        if (!alive) MarkStopped(routines_[i]);
    }
    running_ = wasRunning;
    if (!running_) {
        Sweep();
    }
}

void RoutineScheduler::RunFrame(const Time& time) {
    RunWhere(time, [&](Routine::promise_type& p) {
        // A wait armed in frame 7 is first looked at in frame 8, even WaitSeconds(0).
        if (p.armedFrame >= time.frameCount) return false;
        switch (p.wait) {
            case WaitKind::Frame: return true;
            // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0 and must
            // still end a one-second wait.
            case WaitKind::Seconds: return time.time >= p.target - 1e-9;
            case WaitKind::RealSeconds: return time.realtimeSinceStartup >= p.target - 1e-9;
            case WaitKind::Condition: return !p.condition || p.condition();
            default: return false;
        }
    });
}

void RoutineScheduler::RunFixedStep(const Time& time) {
    RunWhere(time, [](Routine::promise_type& p) { return p.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::RunEndOfFrame(const Time& time) {
    RunWhere(time, [](Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame; });
}

}  // namespace engine
