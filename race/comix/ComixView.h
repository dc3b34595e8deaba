#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// The intro comic's pager: shows its pictures one at a time, a tap turning
/// the page; the tap after the last picture hides it and, `WaitTime` later,
/// starts the first race, location 1 level 1, through the transit scene.
/// Later taps do nothing.
class ComixView : public engine::Component {
public:
    /// The pictures in reading order; each carries an animator with a "Hide" trigger.
    std::vector<engine::Handle<engine::Object>> images;
    int currentFrame = 0;
    float WaitTime = 0.4f;

    void MoveNext();
    void OnBtnNextClick();
    void OnBtnPushAudio();
    engine::Routine LoadNext();

    /// The comic has begun to leave for the race.
    bool leaving() const { return leaving_; }

    void Start() override;

private:
    bool leaving_ = false;
};

}  // namespace grumbold
