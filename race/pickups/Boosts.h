#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace grumbold {

/// A pickup lying along the track (or handed out by BoostsPool): gives its
/// kind and amount to the race when a part of the player's car touches it.
class Boosts : public engine::Component {
public:
    enum class enBoost { Coin = 0, Health = 1, Nitro = 2, Rocket = 3 };

    enBoost BoostType = enBoost::Coin;
    float Cost = 0;

    /// Takes the pickup: its collider goes off for good (until the pool
    /// hands it out again), and the race applies it while it runs.
    void Activate();
    /// Ready to be taken again: a pickup reused by the pool has its collider back.
    void Rearm();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static const char* KindName(enBoost kind);
};

}  // namespace grumbold
