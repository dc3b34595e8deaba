#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

class Car2DController;
class IGUIControllsButton;

/// Wires the race HUD's touch buttons to the player's car: presses become
/// the request fields the car reads every frame, rocket presses fire with a
/// cooldown, and the turbo buttons grey out while the turbo gauge is empty.
class ControllsMessenger : public engine::Component {
public:
    static constexpr int n = 4;
    static constexpr float kRocketCooldown = 0.5f;

    std::array<engine::Handle<IGUIControllsButton>, n> buttonsTurbo;
    std::array<engine::Handle<IGUIControllsButton>, n> buttonsRocket;
    std::vector<engine::Handle<IGUIControllsButton>> rotateLeft, rotateRight;
    bool isPresed = false;
    bool isWaitCooldown = false;
    float time = kRocketCooldown;
    float countTime = 0;

    /// The player's car, from the race (or the scene's car outside a race).
    Car2DController* Car();

    void AddEvent(IGUIControllsButton& button);
    void Rot(engine::Object& button);
    /// A released rotation or turbo button clears its request even while the
    /// car's module is switched off, so no request outlives its finger.
    void StopRot();
    void TurboOn();
    void TurboOff();
    void RocketOn();

    void Start() override;
    void Update() override;

private:
    void TurboButtons();
    void RocketButtons();

    engine::Handle<Car2DController> _car;
};

}  // namespace grumbold
