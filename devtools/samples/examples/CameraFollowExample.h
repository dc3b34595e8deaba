#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

/// A camera that copies the position of the car tagged "CarMain" every frame.
class CameraFollowExample : public engine::Component {
public:
    engine::Handle<engine::Object> Player;

    void Start() override;
    void Update() override;
};
