#pragma once
#include "engine/scene/Component.h"

/// A window in the middle of a screen: on a portrait screen, which shows
/// more height at the same width, it grows to use the width.
class PortraitFit : public engine::Component {
public:
    float portraitScale = 1.3f;
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
