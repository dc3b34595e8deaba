#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace engine {

class Object;

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut, Bounce };
/// Shapes a 0..1 progress.
float ApplyEase(Ease ease, float t);

/// Moves one property of its object from a start to an end value over a
/// duration, in scaled time or (ignoreTimeScale) real time. The component
/// runs while enabled: PlayForward / PlayReverse start it, a tween that
/// plays once switches itself off at its end. Looping tweens start over;
/// ping-pong ones turn back at each end.
class Tween : public Component {
public:
    enum class Loop { Once, Loop, PingPong };

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    Loop loop = Loop::Once;
    bool ignoreTimeScale = false;
    /// A tween that plays once has ended.
    UIEvent<> onFinished;
    /// Any tween reached an end (each leg of a loop or ping-pong).
    UIEvent<> onLegEnd;

    /// 0 at the start value, 1 at the end value (before easing).
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Goes on from where it is, in the given direction.
    void Play(bool forward);
    /// Back to the start of the current direction, showing that value.
    void ResetToBeginning();
    /// Shows the value at a factor without playing.
    void Sample(float factor);

    /// Switches off every tween on the object (their values stay).
    static void StopAll(Object& object);

    void OnEnable() override { delayLeft_ = delay; }
    void Update() override;

protected:
    /// Shows the value at an eased factor.
    virtual void OnSample(float eased) = 0;

private:
    float factor_ = 0;
    float direction_ = 1;
    float delayLeft_ = 0;
};

/// Moves the object's local position from `from` to `to`, or along a path of
/// points (straight legs, at an even speed along its length).
class TweenPosition : public Tween {
public:
    Vec2 from, to;
    std::vector<Vec2> path;
    static TweenPosition* Begin(Object& o, float duration, Vec2 to);

protected:
    void OnSample(float t) override;
};

class TweenScale : public Tween {
public:
    Vec2 from{1, 1}, to{1, 1};
    static TweenScale* Begin(Object& o, float duration, Vec2 to);

protected:
    void OnSample(float t) override;
};

class TweenRotation : public Tween {
public:
    float from = 0, to = 0;  ///< degrees
    static TweenRotation* Begin(Object& o, float duration, float to);

protected:
    void OnSample(float t) override;
};

/// Fades the widgets, canvas groups and panels on the object.
class TweenAlpha : public Tween {
public:
    float from = 1, to = 1;
    static TweenAlpha* Begin(Object& o, float duration, float to);
    /// The alpha the object shows now (its first widget, group or panel).
    static float CurrentAlpha(const Object& o);

protected:
    void OnSample(float t) override;
};

}  // namespace engine
