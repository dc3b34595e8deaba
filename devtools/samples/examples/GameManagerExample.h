#pragma once
#include "engine/scene/Component.h"

/// The starter of the example scenes: makes the example manager run its
/// set-up and use the transit scene.
class GameManagerExample : public engine::Component {
public:
    void Start() override;
};

/// A scene component that starts the analytics SDK.
class GameInit : public engine::Component {
public:
    void Start() override;
};
