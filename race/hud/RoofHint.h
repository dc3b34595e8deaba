#pragma once
// A truck left lying on its roof does not right itself: after a while at
// rest there the HUD tells the player which keys turn it over, and takes the
// words away once the truck is back on its wheels.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
}

namespace grumbold {

/// What the hint goes by, one frame of the player's truck at a time.
class RoofWatch {
public:
    /// Seconds at rest on its roof before the hint shows.
    static constexpr float kWait = 2;
    /// Upside down: the body turned further than this from level.
    static constexpr float kRoofAngle = 110;
    /// Back on its wheels: a wheel down and the body within this of level.
    static constexpr float kWheelsAngle = 60;
    /// At rest: slower than this (units a second, degrees a second).
    static constexpr float kStillSpeed = 0.6f;
    static constexpr float kStillSpin = 25;

    struct Pose {
        float angle = 0;         ///< the body's rotation, degrees
        bool wheelDown = false;  ///< a wheel touches something
        float speed = 0;
        float spin = 0;  ///< degrees a second
    };

    /// Takes a frame of `dt` game seconds; returns whether the hint shows.
    bool Step(float dt, const Pose& pose);
    bool shown() const { return shown_; }
    void Reset();

private:
    float restingFor_ = 0;
    bool shown_ = false;
};

/// The HUD's hint label (`hint`, its words from the language's "RoofHint")
/// switched on and off by a `RoofWatch` over the race's player truck.
class RoofHint : public engine::Component {
public:
    engine::Handle<engine::Object> hint;

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    RoofWatch watch_;
};

}  // namespace grumbold
