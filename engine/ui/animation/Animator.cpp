/*
 * Runs a state machine over clips. The setters, Play and the cross fades only store parameters or
 * a request; Advance, called by Update, does the work. It takes up the request, looks for a
 * transition if no fade is running, moves the current state and, during a fade, the incoming one,
 * blends their values by the fade's progress, writes them and then sends the events. current_ and
 * next_ index the controller's states, with -1 for none; next_ is set only while a fade runs.
 */
#include "engine/ui/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Entering a state counts from just before 0, so an event at 0 fires.
constexpr float kBeforeStart = -1e-6f;
}  // namespace

void Animator::EnsureStarted() {
    // With no controller nothing is marked as started, so one set later is picked up by the next
    // Advance.
    if (started_ || !controller) return;
    started_ = true;
    for (const auto& p : controller->parameters) values_[p.name] = p.defaultValue;
    int first = controller->defaultState.empty() ? 0 : StateIndex(controller->defaultState);
    // An unknown default name falls back to the first state.
    if (first < 0 && !controller->states.empty()) first = 0;
    if (first >= 0 && first < static_cast<int>(controller->states.size())) EnterState(first, 0);
}

// The index must be valid. Clearing next_ drops a fade under way.
void Animator::EnterState(int index, float time) {
    current_ = index;
    time_ = time;
    next_ = -1;
    // Events at the very start of the entered state fire on its first update.
    const auto& clip = controller->states[static_cast<std::size_t>(index)].clip;
    if (clip && time <= 0) time_ = kBeforeStart;
}

int Animator::StateIndex(const std::string& name) const {
    if (!controller) return -1;
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == name) return static_cast<int>(i);
    return -1;
}

// A state without a clip has length 0, so a fade given as a share of it is immediate and its exit
// time counts as reached.
float Animator::StateLength(int index) const {
    if (!controller || index < 0) return 0;
    const auto& clip = controller->states[static_cast<std::size_t>(index)].clip;
    return clip ? clip->length : 0;
}

// All kinds of parameter share one map of floats: a trigger is a 1 that a taken transition sets
// back to 0. A name not in the map reads as 0 or false.
void Animator::SetTrigger(const std::string& name) { values_[name] = 1; }
void Animator::ResetTrigger(const std::string& name) { values_[name] = 0; }
void Animator::SetBool(const std::string& name, bool v) { values_[name] = v ? 1.0f : 0.0f; }
bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second != 0;
}
void Animator::SetInteger(const std::string& name, int v) { values_[name] = static_cast<float>(v); }
int Animator::GetInteger(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(const std::string& name, float v) { values_[name] = v; }
float Animator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + state + "\"");
        return;
    }
    // Waits for the next Advance; until then a later request replaces this one, and the state info
    // still shows the old state.
    pending_ = Pending{i, normalizedTime, 0, false, false};
}

void Animator::CrossFade(const std::string& state, float normalizedDuration) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + state + "\"");
        return;
    }
    // The duration is a share of the length of the state being left: 0.25 of a 2 second clip fades
    // for 0.5 seconds.
    pending_ = Pending{i, 0, normalizedDuration, false, true};
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + state + "\"");
        return;
    }
    pending_ = Pending{i, 0, seconds, true, true};
}

void Animator::Rebind() {
    // Must be cleared before EnsureStarted, which would otherwise return without restoring the
    // defaults and entering the first state.
    started_ = false;
    values_.clear();
    pending_.reset();
    current_ = next_ = -1;
    EnsureStarted();
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo() const {
    StateInfo info;
    if (!controller || current_ < 0) return info;
    const auto& s = controller->states[static_cast<std::size_t>(current_)];
    info.name = s.name;
    info.length = StateLength(current_);
    // max hides the slightly negative time of a state just entered. Passes add up: time 5 in a
    // clip of length 2 gives 2.5.
    info.normalizedTime = info.length > 0 ? std::max(0.0f, time_) / info.length : 0;
    info.loop = s.clip && s.clip->loops();
    return info;
}

std::optional<Animator::StateInfo> Animator::GetNextAnimatorStateInfo() const {
    if (!controller || next_ < 0) return std::nullopt;
    const auto& s = controller->states[static_cast<std::size_t>(next_)];
    StateInfo info{s.name, StateLength(next_), 0, s.clip && s.clip->loops()};
    info.normalizedTime = info.length > 0 ? std::max(0.0f, nextTime_) / info.length : 0;
    return info;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::Condition::Mode;
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        float v = it == values_.end() ? 0.0f : it->second;
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            case Mode::Equals: ok = v == c.threshold; break;
            case Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    // A transition with neither conditions nor an exit time is never taken.
    if (!t.hasExitTime) return !t.conditions.empty();
    const float length = StateLength(current_);
    if (length <= 0) return true;
    float n = std::max(0.0f, time_) / length;
    const auto& clip = controller->states[static_cast<std::size_t>(current_)].clip;
    // A looping state may leave at the exit point of any pass.
    if (clip && clip->loops() && t.exitTime < 1) n -= std::floor(n);
    // For a looping clip of length 2 at time 5, an exit at 0.75 is compared with 0.5 and waits,
    // while an exit at 2 is compared with 2.5 and has passed.
    return n >= t.exitTime;
}

// Only parameters declared as triggers are cleared; bools and numbers keep their values.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions)
        for (const auto& p : controller->parameters)
            if (p.name == c.parameter && p.type == AnimatorController::ParameterType::Trigger) values_[p.name] = 0;
}

void Animator::StartTransition(int to, float duration, bool fixed, float nextTime) {
    float seconds = fixed ? duration : duration * StateLength(current_);
    if (seconds <= 0 || current_ < 0) {
        EnterState(to, nextTime);
        return;
    }
    // If a fade was already running, its incoming state is replaced and the weight starts again
    // from 0, with current_ still the source.
    next_ = to;
    nextTime_ = nextTime <= 0 && controller->states[static_cast<std::size_t>(to)].clip ? kBeforeStart : nextTime;
    fade_ = 0;
    fadeDuration_ = seconds;
}

void Animator::Advance(float dt) {
    EnsureStarted();
    if (!controller || controller->states.empty()) return;
    Handle<Component> self(this);

    if (pending_) {
        Pending p = *pending_;
        pending_.reset();
        float start = p.normalizedTime * StateLength(p.state);
        if (p.crossFade) StartTransition(p.state, p.duration, p.fixed);
        else EnterState(p.state, start);
    }
    // Transitions wait while a fade runs; a trigger set meanwhile is kept for a later look.
    if (next_ < 0 && current_ >= 0) {
        const std::string& here = controller->states[static_cast<std::size_t>(current_)].name;
        // Transitions from any state are looked at first, then the state's own.
        for (int pass = 0; pass < 2 && next_ < 0; ++pass) {
            for (const auto& t : controller->transitions) {
                if ((pass == 0) != t.from.empty() || (pass == 1 && t.from != here)) continue;
                int to = StateIndex(t.to);
                // A transition from any state into the current one is skipped; otherwise it would
                // enter that state afresh for as long as its conditions hold.
                if (to < 0 || (pass == 0 && to == current_) || !ConditionsHold(t)) continue;
                ConsumeTriggers(t);
                StartTransition(to, t.duration, t.fixedDuration);
                break;
            }
        }
    }

    const float step = dt * speed;
    Object& root = gameObject();
    SampledValues values;
    std::vector<const AnimationEvent*> passed;
    if (current_ >= 0) {
        const auto& s = controller->states[static_cast<std::size_t>(current_)];
        float before = time_;
        time_ += step * s.speed;
        if (s.clip) {
            s.clip->Sample(root, time_, values);
            passed = s.clip->EventsBetween(before, time_);
        }
    }
    if (next_ >= 0) {
        const auto& s = controller->states[static_cast<std::size_t>(next_)];
        float before = nextTime_;
        nextTime_ += step * s.speed;
        // The fade follows the animator's speed but not the state's: at speed 2, a 0.4 second fade
        // ends after 0.2 seconds.
        fade_ += step;
        float w = fadeDuration_ > 0 ? Clamp01(fade_ / fadeDuration_) : 1;
        SampledValues incoming;
        if (s.clip) {
            s.clip->Sample(root, nextTime_, incoming);
            auto more = s.clip->EventsBetween(before, nextTime_);
            passed.insert(passed.end(), more.begin(), more.end());
        }
        values = BlendSampledValues(values, incoming, w);
        if (w >= 1) {
            // The incoming state keeps its time as it becomes current, so its clip runs on without
            // restarting.
            current_ = next_;
            time_ = nextTime_;
            next_ = -1;
        }
    }
    // Values first, then the events: a handler that hides or resets
    // something has the last word.
    ApplySampledValues(values);
    DeliverEvents(root, passed, RaiseEvent());
}

std::function<void(const AnimationEvent&)> Animator::RaiseEvent() {
    Handle<Component> self(this);
    return [self, this](const AnimationEvent& e) {
        // Called after the event's message was sent, whose handler may have destroyed this
        // component.
        if (self) onEvent.Invoke(e);
    };
}

void Animator::Start() { EnsureStarted(); }

void Animator::Update() {
    const Time& t = world().time();
    // A step of 0 still takes up requests and transitions and writes the pose, though it passes no
    // events.
    Advance(static_cast<float>(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

}  // namespace engine
