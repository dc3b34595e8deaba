#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

/// Homing rockets launched at the pointer toward `cube`: one per click of
/// the mouse, and one every physics step while a finger touches the
/// screen. The mouse counts as the mouse only, not as a touch as well.
class CreateRocket : public engine::Component {
public:
    engine::Handle<engine::Object> cube;
    std::string Rocket = "Rocket_Prefab";
    /// The copies' flight, set as a designer would for this scene's close view
    /// (the template's own is a race's).
    float Speed = 14, AngularSpeed = 15, FlyTime = 4;

    void Update() override;
    void FixedUpdate() override;

private:
    void Launch(engine::Vec2 screenPoint);
    bool clicked_ = false;  // the mouse went down in a frame: the next physics step launches
    engine::Vec2 clickAt_;
};
