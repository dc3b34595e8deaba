#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

/// The wheel of fortune's window on the screen: the wheel beside its panel
/// on a landscape screen, above it and larger on a portrait one, which shows
/// more height at the same width.
class FortuneLayout : public engine::Component {
public:
    engine::Handle<engine::Object> wheel, panel;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
