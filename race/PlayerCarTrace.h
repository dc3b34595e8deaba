#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace grumbold {

class Car2DController;

/// On the race's own car while the trace is on: traces what the measuring
/// tools read of how a race goes. `jump S` when a wheel comes down after S
/// seconds with none on the ground (from `kShortestJump` up; the line's frame
/// is the landing, so the take-off was S seconds before it), and
/// `near RIVAL` the first time a living rival comes within `kNearReach` of
/// the car (a rival in play: one the car can ram or fire at).
class PlayerCarTrace : public engine::Component {
public:
    /// Airtime, in seconds, of the shortest hop that counts as a jump.
    static constexpr float kShortestJump = 0.5f;
    /// Distance, in world units between the cars' middles, of a rival alongside.
    static constexpr float kNearReach = 10;

    void Start() override;
    void Update() override;

private:
    void WatchTheWheels();
    void WatchTheRivals();
    engine::Handle<Car2DController> car_;
    double airborne_ = 0;
    std::vector<engine::Handle<engine::Object>> met_;
};

}  // namespace grumbold
