/*
 * Plays named clips on one object. Play picks a clip, turns the others off and writes its first
 * pose; Update then moves each enabled state's time, gathers the values in one map, writes them,
 * sends the events passed and last reports the clips that ran out. Values are written before
 * handlers run, so a handler can change what a clip has set.
 */
#include "engine/ui/animation/Animation.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

// A clip whose name is already held replaces the old one in place, so the state's time, speed and
// enabled flag carry over.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& s : states_)
        if (s.clip->name == clip->name) {
            s.clip = std::move(clip);
            return;
        }
    states_.push_back({std::move(clip)});
    if (defaultClip.empty()) defaultClip = states_.back().clip->name;
}

Animation::State* Animation::state(const std::string& name) {
    for (auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

bool Animation::Play(const std::string& name, bool forward) {
    State* target = state(name);
    // An unknown name returns before anything changes, so clips already playing go on.
    if (!target) {
        Log::Warning("Animation on " + gameObject().name() + ": no clip \"" + name + "\"");
        return false;
    }
    for (auto& s : states_) s.enabled = false;
    target->enabled = true;
    // Only the sign is set: a speed of -2 played forward becomes 2.
    target->speed = forward ? std::abs(target->speed) : -std::abs(target->speed);
    target->time = forward ? 0 : target->length();
    target->fresh = true;
    Sample();
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (State* s = state(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : states_)
        if (s.clip->name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

void Animation::Sample() {
    SampledValues values;
    for (auto& s : states_)
        if (s.enabled) s.clip->Sample(gameObject(), s.time, values);
    ApplySampledValues(values);
}

void Animation::Start() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::Update() {
    const Time& t = world().time();
    const float dt = static_cast<float>(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
    if (dt <= 0) return;
    Handle<Component> self(this);
    SampledValues values;
    std::vector<const AnimationEvent*> passed;
    std::vector<std::string> finished;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        // Events count from after `before` up to the new time, so a fresh start steps just below 0
        // to include an event at 0.
        float before = s.fresh && s.speed >= 0 ? -1e-6f : s.time;
        s.fresh = false;
        s.time += dt * s.speed;
        if (s.speed >= 0) {
            auto e = s.clip->EventsBetween(before, s.time);
            passed.insert(passed.end(), e.begin(), e.end());
        }
        if (!s.clip->loops() && (s.time >= s.clip->length || s.time <= 0)) {
            s.time = Clamp(s.time, 0.0f, s.clip->length);
            // Only Once ends here; a ClampForever clip stays enabled, held at the end it reached.
            if (s.clip->wrapMode == WrapMode::Once) finished.push_back(s.clip->name);
        }
        s.clip->Sample(gameObject(), s.time, values);
    }
    ApplySampledValues(values);
    DeliverEvents(gameObject(), passed);
    for (const auto& name : finished) {
        if (!self) return;
        // Switched off before the call, so a handler that plays the same clip again leaves it
        // playing.
        if (State* s = state(name)) s->enabled = false;
        onFinished.Invoke(name);
    }
}

}  // namespace engine
