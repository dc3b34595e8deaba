#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

/// Frees the race's player car from physics and moves it with the direction
/// keys: every frame the car's object is switched off (its body, colliders
/// and scripts stay out of play) and moved by the axes at `movementSpeed`.
/// With no race car in the scene it does nothing.
class MovingCarPlayer : public engine::Component {
public:
    engine::Handle<engine::Object> mainCar;
    float movementSpeed = 50;  ///< world units per second

    /// The race's car, found on first use and kept.
    engine::Object* MainCar();
    /// Switches the race's interface off (a button of the scene).
    void HideCanvas();

    void Update() override;
};
