#pragma once
#include "engine/event/Multicast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
}

namespace grumbold {

class RocketScript;
class WeaponTriggerComponentDamage;

/// The rocket's sensor: reports once per launch on the event bus when the
/// rocket reaches the rival it was launched at.
class RocketChecker : public engine::Component {
public:
    void SetOnStart();
    void OnDisable() override;
    void OnDestroy() override;

    bool isTargeted = false;

private:
    void OnEnter(engine::Collider& other);
    void Unsubscribe();

    engine::Handle<RocketScript> rocketScript;
    bool isEnemy = false;
    engine::Handle<engine::Object> _target;
    engine::Handle<WeaponTriggerComponentDamage> weaponTriggerComponentDamage;
    bool inited = false;
    int subscription_ = 0;
};

}  // namespace grumbold
