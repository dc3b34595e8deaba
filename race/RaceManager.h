#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/InstanceCache.h"

namespace grumbold {

/// The race scene's manager, as far as the cars need it so far: whether the
/// revive has been spent, whether the race is over, and the counters a car
/// raises. The race fills in the rest (set-up, ranking, events, results).
/// Cars ask through `instance()`; with no race in the scene it is none, and
/// a car then behaves as outside a race: controls on, every death final.
class RaceManager : public engine::Component {
public:
    bool TakeRevive = false;  ///< the revive is used up: the next death is final
    bool isFinished = false;  ///< the player's car crossed the finish
    int enemiesRammed = 0;
    int flipsCount = 0;

    /// The scene's race manager, found by type when none is known; none
    /// outside a race.
    static RaceManager* instance() {
        return s_instance.Get([](engine::World& world) { return world.FindObjectOfType<RaceManager>(); });
    }

    /// A flip of the player's car: +n after n front flips in a row, -n after
    /// back flips. The race adds the flip and its nitro reward.
    void OnFlipAdd(int dir) {
        if (dir != 0) ++flipsCount;
    }

    /// Whether a death now is final: outside a race always.
    static bool DeathIsFinal() {
        auto* race = instance();
        return !race || race->TakeRevive;
    }

    void OnDestroy() override {
        s_instance.Forget();
    }

private:
    static inline engine::InstanceCache<RaceManager> s_instance;
};

}  // namespace grumbold
