#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/UIEvent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The design of an animator: named states that play clips, parameters
/// (triggers, bools, integers, floats) and the transitions between states.
struct AnimatorController {
    enum class ParameterType { Trigger, Bool, Int, Float };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float defaultValue = 0;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  ///< none: a state that only waits
        float speed = 1;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = Mode::If;
        std::string parameter;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  ///< "" for any state
        std::string to;
        std::vector<Condition> conditions;
        /// With exit time, the transition waits until the state's clip has run
        /// this share of its length (1 = its end), conditions or not.
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;      ///< cross-fade length
        bool fixedDuration = false;  ///< seconds; otherwise a share of the source state's length
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::string defaultState;  ///< the first state when empty
    std::vector<Transition> transitions;

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1) {
        states.push_back({std::move(name), std::move(clip), speed});
        return *this;
    }
    AnimatorController& AddParameter(std::string name, ParameterType type, float defaultValue = 0) {
        parameters.push_back({std::move(name), type, defaultValue});
        return *this;
    }
    AnimatorController& AddTransition(Transition t) {
        transitions.push_back(std::move(t));
        return *this;
    }
};

/// Plays an animator controller on its object: one state at a time, moved on
/// by triggers and bools or by the end of a clip, cross-fading between
/// states. Clip events (an "end of animation" call, say) reach the object's
/// components as named messages. Runs in scaled time unless told otherwise,
/// so a paused game freezes it; a disabled animator stands still.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    struct StateInfo {
        std::string name;
        float length = 0;          ///< seconds of the state's clip
        float normalizedTime = 0;  ///< runs past 1 on a looping clip
        bool loop = false;
        bool IsName(std::string_view n) const { return name == n; }
    };

    std::shared_ptr<const AnimatorController> controller;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;
    /// Raised for every clip event as well, with the event's function name.
    UIEvent<const AnimationEvent&> onEvent;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;

    /// Starts a state at the next update (at a share of its length).
    void Play(const std::string& state, float normalizedTime = 0);
    /// Cross-fades to a state from the next update, over a share of the
    /// current state's length or over seconds.
    void CrossFade(const std::string& state, float normalizedDuration);
    void CrossFadeInFixedTime(const std::string& state, float seconds);
    /// Back to the default state with every parameter at its default.
    void Rebind();

    StateInfo GetCurrentAnimatorStateInfo() const;
    std::optional<StateInfo> GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_ >= 0; }
    bool HasState(const std::string& name) const { return StateIndex(name) >= 0; }

    /// Moves the animator on by some seconds of its own clock (tests, tools).
    void Advance(float seconds);
    void Start() override;
    void Update() override;

private:
    struct Pending {
        int state = -1;
        float normalizedTime = 0;
        float duration = 0;
        bool fixed = false;
        bool crossFade = false;
    };
    int StateIndex(const std::string& name) const;
    float StateLength(int index) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void StartTransition(int to, float duration, bool fixed, float nextTime = 0);
    void EnsureStarted();
    void EnterState(int index, float time);
    std::function<void(const AnimationEvent&)> RaiseEvent();

    std::map<std::string, float> values_;
    bool started_ = false;
    int current_ = -1;
    float time_ = 0;
    int next_ = -1;
    float nextTime_ = 0;
    float fade_ = 0, fadeDuration_ = 0;
    std::optional<Pending> pending_;
};

}  // namespace engine
