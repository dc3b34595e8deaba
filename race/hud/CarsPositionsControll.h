#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Object;
class Slider;
}  // namespace engine

namespace grumbold {

class Car2DAIController;
class RaceManager;

/// How far a car at x has come from the start marker to the finish, 0..1.
/// With the two markers at the same x a car is at 0 before them and at 1 from there on.
float RaceProgress(float x, float startPos, float endPos);

/// The HUD's race progress strip: a slider for the player's car, one cloned
/// from a template slider per rival and a faded one for the ghost. A rival
/// killed in the race keeps its slider where it died, with the dead picture;
/// a rival that is only parked off screen is still alive and still moves.
class CarsPositionsControll : public engine::Component {
public:
    struct Car {
        engine::Handle<engine::Object> transform;
        engine::Handle<Car2DAIController> aicont;  ///< none for the ghost
    };

    engine::Handle<RaceManager> rm;
    float startPos = 0;
    float endPos = 1;
    engine::Handle<engine::Slider> _progressSlider;
    engine::Handle<engine::Slider> _enemySlider;
    std::vector<engine::Handle<engine::Slider>> ThumbsList;
    std::vector<Car> CarsList;
    engine::Handle<engine::Object> _car;
    engine::Handle<engine::Object> _ghost;

    void AddGhost(engine::Object* t);
    float RawVal(const engine::Object* tr) const;

    void Update() override;

private:
    /// Builds the rivals' and the ghost's sliders once the race is set up; false until then.
    bool SetUp();
    bool Killed(const Car& entry) const;
    bool setUp_ = false;
};

}  // namespace grumbold
