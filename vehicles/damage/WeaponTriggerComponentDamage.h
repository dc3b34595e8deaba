#pragma once
#include "engine/scene/Component.h"
#include "vehicles/Multicast.h"

namespace engine {
class Collider;
}

namespace grumbold {

/// Reports what enters a trigger area of a car; rockets and zombies listen.
class WeaponTriggerComponentDamage : public engine::Component {
public:
    Multicast<engine::Collider&> ElementDamageEvent;
    bool _inited = false;

    void Init() { _inited = true; }
    void Start() override { _inited = true; }
    void OnTriggerEnter(engine::Collider& coll) override {
        if (_inited && ElementDamageEvent.HasSubscribers()) ElementDamageEvent.Invoke(coll);
    }
};

}  // namespace grumbold
