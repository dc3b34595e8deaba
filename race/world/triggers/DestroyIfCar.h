#pragma once
#include "engine/scene/Component.h"

namespace grumbold {

/// A trigger that takes its object out of play when the player's car
/// drives in. The object is switched off and reported to the activator,
/// never destroyed mid-race: the activator still holds it.
class DestroyIfCar : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace grumbold
