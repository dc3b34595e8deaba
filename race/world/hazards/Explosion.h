#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
}

namespace grumbold {

/// An explosion spot: its prepared effect goes off when a car drives into
/// its trigger, and stays on. The player's car first driving in is traced
/// as `hazard explosion`.
class Explosion : public engine::Component {
public:
    engine::Handle<engine::Object> ParticleObj;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool traced_ = false;
};

}  // namespace grumbold
