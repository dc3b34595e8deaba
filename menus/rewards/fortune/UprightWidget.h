#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

/// Keeps a widget upright on the screen while its parents turn: the amounts
/// on the wheel read the right way up wherever the wheel stops.
class UprightWidget : public engine::Component {
public:
    void Start() override { gameObject().SetRotation(0); }
    void LateUpdate() override { gameObject().SetRotation(0); }
};
