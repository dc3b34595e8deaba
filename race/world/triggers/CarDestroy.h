#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

/// A parked car prop that the player's car smashes: its sprite turns to the
/// damaged look, its collider goes off, an effect and a crash sound play.
/// Only the car's parts tagged "CarMainChild" smash it, at most once.
class CarDestroy : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> Body;
    engine::Handle<engine::Collider> Box;
    bool OnlyCarDestroy = false;  ///< any touch smashes it, not only one faster than 5
    bool isCarDestroyed = false;

    static constexpr float kSmashingSpeed = 5;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Smash();
};

}  // namespace grumbold
