#pragma once
#include "engine/scene/Component.h"
#include "race/hud/AnimStyle.h"

namespace grumbold {

/// A zone along the first race's track: the player's car driving in shows
/// one tutorial step, once; rivals and later contacts do nothing.
class TutorialTrigger : public engine::Component {
public:
    TutorialType typeTutorialTriger = TutorialType::balance;
    bool isShowed = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace grumbold
