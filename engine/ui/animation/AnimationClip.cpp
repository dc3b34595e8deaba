/*
 * Turns a clip's curves into values on objects, in two steps. Sample maps the running time to the
 * clip's own, evaluates each curve and stores the result by target and property;
 * ApplySampledValues then writes the map to the objects. In between, several clips can share a
 * map, where the later sample wins, or two maps can be blended. Events go separately:
 * EventsBetween finds those passed and DeliverEvents sends them.
 */
#include "engine/ui/animation/AnimationClip.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UISprite.h"

#include <cmath>

namespace engine {

// Keys must be in ascending time. With value 0 at time 0 and 10 at time 2, time 0.5 is a quarter
// of the way and gives 2.5.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

float AnimationCurve::EvaluateStepped(float t) const {
    if (keys.empty()) return 0;
    float v = keys.front().value;
    for (const auto& k : keys)
        if (k.time <= t) v = k.value;
    return v;
}

float AnimationClip::LocalTime(float t) const {
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop: {
            float r = std::fmod(t, length);
            // fmod keeps the sign, so a clip run backwards needs the shift: length 2 and t -0.5
            // give 1.5.
            return r < 0 ? r + length : r;
        }
        case WrapMode::PingPong: {
            float r = std::fmod(t, 2 * length);
            if (r < 0) r += 2 * length;
            // The second half of the double pass runs back: length 2 and t 3 give 4 - 3 = 1.
            return r <= length ? r : 2 * length - r;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return Clamp(t, 0.0f, length);
}

void AnimationClip::Sample(Object& root, float time, SampledValues& out) const {
    const float t = LocalTime(time);
    for (const auto& c : curves) {
        Object* target = c.path.empty() ? &root : root.FindChild(c.path);
        if (!target) continue;  // a missing part of the template is skipped
        // On/off keys are stepped, since interpolating from 1 to 0 would switch the object off
        // midway between the keys instead of at the second.
        out[{target, c.property}] = c.property == AnimProperty::Active ? c.EvaluateStepped(t) : c.Evaluate(t);
    }
}

std::vector<const AnimationEvent*> AnimationClip::EventsBetween(float from, float to) const {
    std::vector<const AnimationEvent*> out;
    if (events.empty() || to <= from) return out;
    if (!loops() || length <= 0) {
        // An event placed after the clip's length does not fire.
        const float end = std::min(to, length);
        for (const auto& e : events)
            if (e.time > from && e.time <= end) out.push_back(&e);
        return out;
    }
    const auto first = static_cast<long long>(std::floor(from / length));
    const auto last = static_cast<long long>(std::floor(to / length));
    // Each pass touched is searched: with length 2, going from 1.5 to 4.5 covers passes 0 to 2,
    // and an event at 0.5 is found at 2.5 and 4.5.
    for (long long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * length;
        for (const auto& e : events) {
            const float at = base + e.time;
            if (at > from && at <= to) out.push_back(&e);
        }
    }
    return out;
}

void DeliverEvents(Object& root, const std::vector<const AnimationEvent*>& events,
                   const std::function<void(const AnimationEvent&)>& also) {
    // A message may destroy the root, so the handle is asked again before each event.
    Handle<Object> alive(&root);
    for (const AnimationEvent* e : events) {
        Object* r = alive.Get();
        if (!r) return;
        r->SendMessage(e->function, e->argument);
        if (also) also(*e);
    }
}

// The keys hold plain pointers, so the targets must still be alive: write the map before handlers
// get a chance to destroy them.
void ApplySampledValues(const SampledValues& values) {
    for (const auto& [key, v] : values) {
        Object* o = key.first;
        switch (key.second) {
            // The other axis is read back, so a curve on x alone leaves y as it was.
            case AnimProperty::PositionX: o->SetLocalPosition({v, o->localPosition().y}); break;
            case AnimProperty::PositionY: o->SetLocalPosition({o->localPosition().x, v}); break;
            case AnimProperty::Rotation: o->SetLocalRotation(v); break;
            case AnimProperty::ScaleX: o->SetLocalScale({v, o->localScale().y}); break;
            case AnimProperty::ScaleY: o->SetLocalScale({o->localScale().x, v}); break;
            case AnimProperty::Alpha:
                for (auto* g : o->GetComponents<Graphic>()) g->color.a = v;
                for (auto* g : o->GetComponents<CanvasGroup>()) g->alpha = v;
                for (auto* p : o->GetComponents<UIPanel>()) p->alpha = v;
                break;
            case AnimProperty::ColorR:
                for (auto* g : o->GetComponents<Graphic>()) g->color.r = v;
                break;
            case AnimProperty::ColorG:
                for (auto* g : o->GetComponents<Graphic>()) g->color.g = v;
                break;
            case AnimProperty::ColorB:
                for (auto* g : o->GetComponents<Graphic>()) g->color.b = v;
                break;
            case AnimProperty::Active: o->SetActive(v >= 0.5f); break;
            case AnimProperty::FillAmount:
                for (auto* i : o->GetComponents<Image>()) i->fillAmount = v;
                for (auto* s : o->GetComponents<UISprite>()) s->fill.amount = v;
                break;
        }
    }
}

// With 1 in `a`, 3 in `b` and weight 0.25, a shared value becomes 1.5; Active takes the value of
// `b` from weight 0.5 on.
SampledValues BlendSampledValues(const SampledValues& a, const SampledValues& b, float w) {
    SampledValues out = a;
    for (const auto& [key, v] : b) {
        auto it = out.find(key);
        if (it == out.end()) out[key] = v;
        else if (key.second == AnimProperty::Active) it->second = w >= 0.5f ? v : it->second;
        else it->second = Lerp(it->second, v, w);
    }
    return out;
}

std::shared_ptr<const AnimationClip> PulseClip(const std::string& name, float length, float peak) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = WrapMode::Loop;
    // Starting and ending at 1 lets the loop repeat without a jump; length 1 and peak 1.2 reach
    // 1.2 at 0.5.
    clip->Scale("", {{0, 1}, {length / 2, peak}, {length, 1}});
    return clip;
}

}  // namespace engine
