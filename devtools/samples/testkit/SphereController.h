#pragma once
#include "engine/scene/Component.h"

#include <string>

/// A ball pushed by the arrow keys: 10000 along each raw axis.
class SphereController : public engine::Component {
public:
    void Update() override;
};

/// Loads the active scene again when `reloadKey` goes down.
class ReloadSceneOnKeyDown : public engine::Component {
public:
    std::string reloadKey = "R";
    void Update() override;
};
