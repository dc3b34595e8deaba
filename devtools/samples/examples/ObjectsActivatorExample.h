#pragma once
#include "engine/scene/Component.h"

/// Distance-based activation around the main camera: when it first runs it
/// puts an activator on the camera (distance 3), registers the scene's
/// level objects, pickups and scenery with it and starts it.
class ObjectsActivatorExample : public engine::Component {
public:
    void Start() override;
};
