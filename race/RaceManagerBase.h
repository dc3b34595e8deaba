#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// Times the race and ranks the player's car among the rivals by x, with
/// the finish marker ranked as if it were a car: a place is an index into
/// the sorted list, so the leader is 1 while nobody has passed the finish.
/// Every frame it reports a place change, the player passing the finish, or
/// the player's car leaving the ranking.
class RaceManagerBase : public engine::Component {
public:
    using Transform = engine::Handle<engine::Object>;

    bool isStarted() const { return p_isStarted; }
    float timeElapsed() const { return p_timeElapsed; }
    engine::Object* car() const { return p_car.Get(); }
    const std::vector<Transform>& carTransforms() const { return p_carTransforms; }
    engine::Object* finish() const { return p_finish.Get(); }
    int position() const { return p_position; }
    void position(int value) { p_position = value; }
    int totalCars() const { return p_totalCars; }

    /// The rivals in order, then the finish marker, then the player's car.
    void Init(engine::Object* tCar, engine::Object* tFinish, const std::vector<engine::Object*>& tCars);
    virtual void StartRace();
    void Update() override;

    /// The ranking step.
    void checkPosition(bool = false);
    /// The index of the transform in the ranking list, -1 when absent.
    int checkPosition(const engine::Object* t, bool = false) const;

    virtual void OnPositionChanged() {}
    virtual void OnLose();
    virtual void OnFinish();

    static bool NullTransform(const Transform& t);
    /// Takes a car out of the ranking (a dead rival, the player's final death).
    void RemoveFromRanking(const engine::Object* t);
    /// Whether the player's car is still ranked.
    bool PlayerRanked() const { return checkPosition(car()) >= 0; }

    /// The ordering used to rank: the larger world x first.
    struct PositionComparer {
        bool operator()(const Transform& a, const Transform& b) const;
    };

private:
    bool p_isStarted = false;
    float p_timeElapsed = 0;
    Transform p_car;
    std::vector<Transform> p_carTransforms;
    Transform p_finish;
    int p_position = 0;
    int p_totalCars = 0;
    PositionComparer posComparer;
};

}  // namespace grumbold
