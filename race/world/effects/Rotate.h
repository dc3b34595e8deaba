#pragma once
#include "engine/scene/Component.h"

namespace grumbold {

/// Spins its object by a fixed angle every frame (not scaled by frame time).
class Rotate : public engine::Component {
public:
    float speed = 1.01f;  ///< degrees per frame
    void Update() override;
};

}  // namespace grumbold
