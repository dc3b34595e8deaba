#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
struct Collision;
}

namespace grumbold {

class Car2DController;

/// On a ram collider of the player's car: every other contact (the first,
/// the third ...) deals ram damage through the car, and a hit faster than
/// `kShakeSpeed` shakes the race camera. A ram on any other car built from
/// the player's template (the ghost) does nothing.
class RamTrigger : public engine::Component {
public:
    static constexpr float kShakeSpeed = 25;

    engine::Handle<Car2DController> _car;
    int step = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    Car2DController* Car();
};

}  // namespace grumbold
