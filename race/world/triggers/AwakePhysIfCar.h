#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace grumbold {

/// A trigger that lets frozen bodies fall once the player's car drives in,
/// then switches itself off: it acts once.
class AwakePhysIfCar : public engine::Component {
public:
    std::vector<engine::Handle<engine::Rigidbody>> KinematicObjects;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace grumbold
