#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

class Car2DController;

/// A simple driver for the player's car, through the same request fields
/// the touch buttons fill: the car drives forward by itself; in the air the
/// autopilot keeps it level, and it fires the turbo from a full gauge until
/// the gauge runs dry; it fires a rocket at a rival within `fireReach`.
/// For the vehicle tool, tests and demonstrations.
class CarAutopilot : public engine::Component {
public:
    /// Tilt, in degrees, that the autopilot lets pass in the air.
    float levelTolerance = 6;
    float fireReach = 40;

    void Start() override;
    void Update() override;

    bool Airborne() const;

private:
    engine::Handle<Car2DController> car_;
    bool turboOn_ = false;
};

}  // namespace grumbold
