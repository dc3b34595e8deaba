#pragma once
#include "engine/scene/Component.h"

namespace grumbold {

/// A volcano: every new contact of a car (the player's or a rival's) throws
/// a pooled blast from the crater, just right of the parent's position. The
/// player's car first touching it is traced as `hazard volcano`.
class VulcanoBang : public engine::Component {
public:
    /// Blasts the volcano has ready before the race needs them.
    static constexpr int kPreloaded = 4;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool traced_ = false;
};

}  // namespace grumbold
