#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "vehicles/Multicast.h"

namespace engine {
class Object;
}

namespace grumbold {

class Car2DController;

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
    int enemiesKilled = 0;
    /// The player's car.
    engine::Handle<Car2DController> carController;
    /// A rival (not a boss) was killed.
    Multicast<> onEnemyKilledEvent;

    /// The race runs: the countdown is over and the cars may drive.
    bool isStarted() const { return p_isStarted; }
    virtual void StartRace() { p_isStarted = true; }

    void OnEnemyKill() {
        ++enemiesKilled;
        onEnemyKilledEvent.Invoke();
    }
    void OnBossKilled() { ++enemiesKilled; }
    /// A rival died and leaves the ranking (which comes with the race).
    void OnAIDie(engine::Object&) {}

    /// The scene's race manager, found by type when none is known; none
    /// outside a race.
    static RaceManager* instance() {
        if (auto* live = s_instance.Get()) return live;
        auto* world = engine::World::Current();
        if (!world) return nullptr;
        auto* found = world->FindObjectOfType<RaceManager>();
        s_instance = found;
        return found;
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
        if (s_instance.Get() == this) s_instance.Reset();
    }

private:
    bool p_isStarted = false;
    static inline engine::Handle<RaceManager> s_instance;
};

}  // namespace grumbold
