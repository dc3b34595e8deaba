#pragma once
#include "engine/scene/Component.h"

namespace grumbold {

/// Switches a spent particle effect off, so its pool can hand it out again:
/// at the first half-second tick after its particles died, at the latest
/// after 3 s. Each time it is switched on it plays again and watches afresh.
class DeactivateParticle : public engine::Component {
public:
    static constexpr float kLongest = 3;
    static constexpr float kTick = 0.5f;
    void OnEnable() override;

private:
    engine::Routine CheckIfAlive();
};

}  // namespace grumbold
