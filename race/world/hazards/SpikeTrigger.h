#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace grumbold {

class SpikeController;

/// The zone that fires a spike trap: anything entering it does.
class SpikeTrigger : public engine::Component {
public:
    engine::Handle<SpikeController> spike;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace grumbold
