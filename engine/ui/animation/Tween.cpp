/*
 * Animates one property of an object by a progress value. Update turns elapsed time into factor_,
 * a raw 0 to 1 progress moved along by direction_, shapes it with ApplyEase and hands the result
 * to the concrete tween's OnSample, which writes the position, scale, rotation or alpha. The Begin
 * functions reuse the object's tween or add one, start it from the current value and play it
 * forward; a reused tween keeps its ease, loop, delay and handlers.
 */
#include "engine/ui/animation/Tween.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/lite/UIPanel.h"

#include <cmath>

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut: return 0.5f - 0.5f * std::cos(t * kPi);
        // Passes its end before settling there: t = 0.7 gives about 1.08, t = 1 exactly 1.
        case Ease::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        // Four parabolas that meet at 1. For example, t = 0.5 falls in the second, is shifted to
        // about -0.045 and gives about 0.766.
        case Ease::Bounce: {
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
            if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
    }
    return t;
}

void Tween::Play(bool fwd) {
    direction_ = fwd ? 1.0f : -1.0f;
    // Enabling reloads the delay through OnEnable. A tween that is already running gets no such
    // call, so its delay is reloaded here. factor_ is kept either way.
    if (!enabled()) SetEnabled(true);
    else delayLeft_ = delay;
}

void Tween::ResetToBeginning() {
    // Uses the direction of the last Play, so a reverse run starts from 1 only once the direction
    // has been set.
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    OnSample(ApplyEase(ease, factor_));
}

void Tween::Sample(float f) {
    factor_ = Clamp01(f);
    OnSample(ApplyEase(ease, factor_));
}

void Tween::StopAll(Object& object) {
    for (auto* t : object.GetComponents<Tween>()) t->SetEnabled(false);
}

void Tween::Update() {
    const Time& time = world().time();
    float dt = static_cast<float>(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the frame beyond the delay still counts: with 0.1 s left, a frame of 0.25 s
        // moves the tween on by 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (dt <= 0) return;
    const float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += direction_ * step;
    Handle<Component> self(this);
    bool legEnded = false, finished = false;
    if (factor_ > 1 || factor_ < 0) {
        legEnded = true;
        if (loop == Loop::Once) {
            factor_ = Clamp01(factor_);
            finished = true;
        } else if (loop == Loop::Loop) {
            // Wraps in both directions: 1.25 goes on at 0.25, and -0.25 at 0.75.
            factor_ -= std::floor(factor_);
        } else {
            // Turn back at the end by as much as it overshot.
            factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
            // A step longer than a whole leg can still land outside: 2.5 turns into -0.5 and is
            // held at 0.
            factor_ = Clamp01(factor_);
            direction_ = -direction_;
        }
    }
    OnSample(ApplyEase(ease, factor_));
    // Switched off before the events are raised, so that a handler can start the tween again
    // without being overruled. self is tested before each event because a handler may destroy the
    // tween.
    if (finished) SetEnabled(false);
    if (legEnded && self) onLegEnd.Invoke();
    if (finished && self) onFinished.Invoke();
}


TweenPosition* TweenPosition::Begin(Object& o, float duration, Vec2 to) {
    TweenPosition* t = o.GetComponent<TweenPosition>();
    if (!t) t = o.AddComponent<TweenPosition>();
    t->from = o.localPosition();
    t->to = to;
    t->path.clear();
    t->duration = duration;
    t->Sample(0);
    t->PlayForward();
    return t;
}

void TweenPosition::OnSample(float t) {
    if (path.size() < 2) {
        gameObject().SetLocalPosition(Vec2::Lerp(from, to, t));
        return;
    }
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += Vec2::Distance(path[i - 1], path[i]);
    // With legs of 10 and 30, t = 0.5 gives 20: the first leg uses up 10, and the other 10 is a
    // third of the second. The last leg takes whatever remains, so rounding cannot leave the
    // object unplaced.
    float along = t * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float leg = Vec2::Distance(path[i - 1], path[i]);
        if (along <= leg || i + 1 == path.size()) {
            gameObject().SetLocalPosition(leg > 0 ? Vec2::Lerp(path[i - 1], path[i], Clamp01(along / leg)) : path[i]);
            return;
        }
        along -= leg;
    }
}

TweenScale* TweenScale::Begin(Object& o, float duration, Vec2 to) {
    TweenScale* t = o.GetComponent<TweenScale>();
    if (!t) t = o.AddComponent<TweenScale>();
    t->from = o.localScale();
    t->to = to;
    t->duration = duration;
    t->Sample(0);
    t->PlayForward();
    return t;
}

void TweenScale::OnSample(float t) { gameObject().SetLocalScale(Vec2::Lerp(from, to, t)); }

TweenRotation* TweenRotation::Begin(Object& o, float duration, float to) {
    TweenRotation* t = o.GetComponent<TweenRotation>();
    if (!t) t = o.AddComponent<TweenRotation>();
    t->from = o.localRotation();
    t->to = to;
    t->duration = duration;
    t->Sample(0);
    t->PlayForward();
    return t;
}

void TweenRotation::OnSample(float t) { gameObject().SetLocalRotation(Lerp(from, to, t)); }

float TweenAlpha::CurrentAlpha(const Object& o) {
    if (auto* g = o.GetComponent<Graphic>()) return g->color.a;
    if (auto* g = o.GetComponent<CanvasGroup>()) return g->alpha;
    if (auto* p = o.GetComponent<UIPanel>()) return p->alpha;
    return 1;
}

TweenAlpha* TweenAlpha::Begin(Object& o, float duration, float to) {
    TweenAlpha* t = o.GetComponent<TweenAlpha>();
    if (!t) t = o.AddComponent<TweenAlpha>();
    t->from = CurrentAlpha(o);
    t->to = to;
    t->duration = duration;
    t->Sample(0);
    t->PlayForward();
    return t;
}

void TweenAlpha::OnSample(float t) {
    const float a = Lerp(from, to, t);
    // Writes to every kind of component CurrentAlpha looks at, so alphas that differed become
    // equal at the first sample.
    for (auto* g : gameObject().GetComponents<Graphic>()) g->color.a = a;
    for (auto* g : gameObject().GetComponents<CanvasGroup>()) g->alpha = a;
    for (auto* p : gameObject().GetComponents<UIPanel>()) p->alpha = a;
}

}  // namespace engine
