#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// What a curve drives on its target object.
enum class AnimProperty {
    PositionX, PositionY, Rotation, ScaleX, ScaleY,
    Alpha,       ///< the widget's, canvas group's or panel's alpha
    ColorR, ColorG, ColorB,
    Active,      ///< on at 0.5 and above; keys hold until the next one
    FillAmount,  ///< an image's or sprite's fill
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// Values over time for one property of one object, found by its path below
/// the animated object ("" is the object itself, "Art/glow" a grandchild).
/// Linear between keys, held before the first and after the last.
struct AnimationCurve {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::vector<Keyframe> keys;
    float Evaluate(float time) const;
    /// Each key's value holds until the next key (on/off switches).
    float EvaluateStepped(float time) const;
};

/// A call at a moment of a clip: the named message goes to the components of
/// the animated object (as Object::SendMessage), with the text as argument.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string argument;
};

/// Values sampled from clips, by target and property, before they are written.
using SampledValues = std::map<std::pair<Object*, AnimProperty>, float>;

/// A named animation: curves, events, a length and what happens after it.
struct AnimationClip {
    std::string name;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    AnimationClip& Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
        curves.push_back({std::move(path), property, std::move(keys)});
        return *this;
    }
    /// A curve on both scale axes.
    AnimationClip& Scale(std::string path, std::vector<Keyframe> keys) {
        Curve(path, AnimProperty::ScaleX, keys);
        return Curve(std::move(path), AnimProperty::ScaleY, std::move(keys));
    }
    AnimationClip& Event(float time, std::string function, std::string argument = {}) {
        events.push_back({time, std::move(function), std::move(argument)});
        return *this;
    }
    bool loops() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    /// The clip's own time for a time since it started.
    float LocalTime(float time) const;
    /// The values at a time since the clip started, for the objects under `root`.
    void Sample(Object& root, float time, SampledValues& out) const;
    /// The events passed when the time went from `from` (exclusive) to `to`
    /// (inclusive), both since the clip started, in order; a looping clip
    /// passes its events once per pass.
    std::vector<const AnimationEvent*> EventsBetween(float from, float to) const;
};

/// Sends each event to the components of `root` as a named message; stops
/// if `root` dies on the way. Calls `also` for each event it sent.
void DeliverEvents(Object& root, const std::vector<const AnimationEvent*>& events,
                   const std::function<void(const AnimationEvent&)>& also = {});

/// A looping swell of the animated object: its scale from 1 to `peak` and
/// back over `length` seconds (a caption or button that asks for a tap).
std::shared_ptr<const AnimationClip> PulseClip(const std::string& name, float length, float peak);

/// Writes sampled values to their objects.
void ApplySampledValues(const SampledValues& values);
/// Blends two samplings: weight 0 is all `a`, 1 all `b`; a value only one has stays.
SampledValues BlendSampledValues(const SampledValues& a, const SampledValues& b, float weight);

}  // namespace engine
