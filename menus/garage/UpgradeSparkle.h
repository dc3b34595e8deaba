#pragma once
#include "engine/scene/Component.h"

/// A sparkle round the car on show: switched on, it swells and fades for
/// `duration` real seconds and switches itself off.
class UpgradeSparkle : public engine::Component {
public:
    float duration = 0.7f;
    float delay = 0;  ///< real seconds before it shows

    void OnEnable() override { t_ = -delay; }
    void Update() override;

private:
    float t_ = 0;
};
