#pragma once
#include "engine/scene/Component.h"

/// On a portrait screen, which shows more height at the same width, the
/// object grows by `portraitScale` to use the width.
class PortraitFit : public engine::Component {
public:
    float portraitScale = 1.3f;
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
