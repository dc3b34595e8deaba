#pragma once
#include "engine/physics/Joint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SliderJoint;
}

namespace grumbold {

class Car2DController;

/// A block of spikes on a motorised slider. Fired, it shoots up with a
/// sound; a touch of the player's car while it rises costs the car health.
/// A looping trap then pulls back down and is armed again once fully down;
/// another stays up.
class SpikeController : public engine::Component {
public:
    enum class enSound { none = 0, game_gate = 1, exp_volcano = 2 };

    int speed = 100;
    int force = 10000;
    int damage = 10;
    engine::Handle<engine::SliderJoint> slider;
    bool loop = true;
    enSound SoundType = enSound::none;
    engine::Handle<Car2DController> carMain;
    engine::JointMotor motor;
    bool isFly = false;
    bool moveUp = false;
    bool inited = false;

    void onActivate();
    void MoveUp();
    void MoveDown();
    void onUpper();
    void onLower();
    void SetSound(enSound sound);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    Car2DController* Car();
    void Drive(float motorSpeed);

    int playerContacts_ = 0;
};

const char* SpikeSoundName(SpikeController::enSound sound);

}  // namespace grumbold
