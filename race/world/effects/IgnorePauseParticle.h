#pragma once
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

/// Runs its object's particle effect in real time, also while the game's
/// time stands still (a pause window's sparkle).
class IgnorePauseParticle : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> particle;
    double lastTime = -1;
    void Awake() override;
    void Update() override;
};

}  // namespace grumbold
