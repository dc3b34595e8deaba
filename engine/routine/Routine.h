#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
enum class WaitKind {
    None,         ///< runnable now
    Frame,        ///< the routine pass of the next frame (after Update)
    FixedStep,    ///< right after the next physics step
    EndOfFrame,   ///< after the frame is drawn
    Seconds,      ///< scaled time reaches a target
    RealSeconds,  ///< real time since start-up reaches a target
    Condition,    ///< a predicate holds (checked once per frame)
    Child,        ///< a nested routine finishes
};

/// A resumable routine: a C++20 coroutine returning Routine, awaiting one of
/// NextFrame, NextFixedStep, EndOfFrame, WaitSeconds, WaitRealSeconds,
/// WaitUntil, WaitWhile, or another Routine (which runs nested, to its end).
/// Routines are started by Component::StartRoutine and are owned by the world.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double target = 0;  // seconds for Seconds / RealSeconds
        std::int64_t armedFrame = 0;  // frame-based waits resume on a later frame
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested; the parent continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& pp = parent.promise();
        pp.wait = WaitKind::Child;
        // The awaiting routine owns the child from here on.
        pp.child = std::exchange(handle_, {});
        pp.child.promise().parent = Handle::from_address(parent.address());
    }
    void await_resume() {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.target = amount;  // relative; the scheduler makes it absolute
        p.condition = condition;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Waits scaled seconds: does not advance while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double s) { return {WaitKind::Seconds, s, {}}; }
/// Waits real seconds, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
// g++ 12 destroys a temporary of a co_await expression twice: a condition
// that owns something (a shared_ptr, a string) would free it twice. The
// condition may hold pointers, references and handles only; what it reads
// lives in the routine's owner or its frame.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition p) {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "a wait condition may capture pointers, references and handles only");
    return {WaitKind::Condition, 0, std::function<bool()>(p)};
}
template <class Condition>
detail::WaitAwaiter WaitWhile(Condition p) {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "a wait condition may capture pointers, references and handles only");
    return {WaitKind::Condition, 0, [p] { return !p(); }};
}

}  // namespace engine
