#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A simple clip player (no state machine): plays named clips forwards or
/// backwards, and lets code set a clip's place by hand and sample it (a clip
/// driven in real time while the game is paused). Clip events reach the
/// object's components as named messages; `onFinished` tells when a clip
/// that does not loop has run out.
class Animation : public Component {
public:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0;
        float speed = 1;
        bool enabled = false;
        bool fresh = false;  ///< just played: events at its start are still due
        float length() const { return clip ? clip->length : 0; }
        float normalizedTime() const { return length() > 0 ? time / length() : 0; }
        void SetNormalizedTime(float n) { time = n * length(); }
    };

    std::string defaultClip;
    bool playAutomatically = false;
    /// Plays in real time when set.
    bool ignoreTimeScale = false;
    UIEvent<const std::string&> onFinished;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    State* state(const std::string& name);
    /// From the start (forward) or the end (backward); stops the others.
    bool Play(const std::string& name, bool forward = true);
    bool Play() { return Play(defaultClip); }
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    /// Writes the playing clips' values at their current places.
    void Sample();

    void Start() override;
    void Update() override;

private:
    std::vector<State> states_;
};

}  // namespace engine
