/*
 * Turns button presses into requests on the car and keeps the buttons in step with its gauges.
 * Start hands the buttons their callbacks, which hold handles and check them on every call, so a
 * press after this component is gone does nothing. Update refreshes the turbo and rocket buttons,
 * then rearms the rocket press and runs down its cooldown.
 */
#include "vehicles/controls/ControllsMessenger.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/hud/LabelPool.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/controls/IGUIControllsButton.h"

namespace grumbold {

// The found car is kept until its handle goes empty. During a race only the race's car is taken;
// the tag search serves scenes without one. The result can still be null, so callers check it.
Car2DController* ControllsMessenger::Car() {
    if (auto* car = _car.Get()) return car;
    if (auto* race = RaceManager::instance()) _car = race->carController;
    else if (engine::Object* main = world().FindWithTag("CarMain")) _car = main->GetComponent<Car2DController>();
    return _car.Get();
}

void ControllsMessenger::AddEvent(IGUIControllsButton& button) {
    engine::Handle<ControllsMessenger> self(this);
    engine::Handle<engine::Object> object(&button.gameObject());
    button.on = [self, object] {
        auto* m = self.Get();
        auto* o = object.Get();
        if (m && o) m->Rot(*o);
    };
    button.off = [self] {
        if (auto* m = self.Get()) m->StopRot();
    };
}

void ControllsMessenger::Rot(engine::Object& button) {
    auto* car = Car();
    if (!car || !car->Enabled()) return;
    if (button.name() == "Left") car->rotationUse = -1;
    else if (button.name() == "Right") car->rotationUse = 1;
}

// Unlike Rot, this does not ask whether the car is enabled, so a release clears the request even
// on a car disabled mid-press.
void ControllsMessenger::StopRot() {
    if (auto* car = Car()) car->rotationUse = 0;
}

void ControllsMessenger::TurboOn() {
    auto* car = Car();
    if (car && car->TurboModule->Enabled) car->turboUse = true;
}

void ControllsMessenger::TurboOff() {
    if (auto* car = Car()) car->turboUse = false;
}

void ControllsMessenger::RocketOn() {
    if (isWaitCooldown) return;
    // The cooldown starts before the car and its rockets are checked, so a press that fires
    // nothing starts it too.
    isWaitCooldown = true;
    countTime = time;
    auto* car = Car();
    if (car && car->WeaponModule->barrel().Value > 0 && car->WeaponModule->Enabled() && !isPresed) {
        car->Fire();
        isPresed = true;
    }
}

void ControllsMessenger::Start() {
    engine::Handle<ControllsMessenger> self(this);
    for (auto& h : buttonsTurbo)
        if (auto* b = h.Get()) {
            b->on = [self] {
                if (auto* m = self.Get()) m->TurboOn();
            };
            b->off = [self] {
                if (auto* m = self.Get()) m->TurboOff();
            };
        }
    for (auto& h : buttonsRocket)
        if (auto* b = h.Get())
            b->on = [self] {
                if (auto* m = self.Get()) m->RocketOn();
            };
    for (auto* list : {&rotateLeft, &rotateRight})
        for (auto& h : *list)
            if (auto* b = h.Get()) AddEvent(*b);
}

void ControllsMessenger::TurboButtons() {
    auto* car = Car();
    if (!car) return;
    if (car->TurboModule->barrel.Value < 1) {
        // A button still in the Pressed state is passed over and gets disabled on a later update,
        // once it has left that state.
        for (auto& h : buttonsTurbo)
            if (auto* b = h.Get(); b && b->state != IGUIControllsButton::State::Pressed) b->DisableBtn();
        return;
    }
    for (auto& h : buttonsTurbo) {
        auto* b = h.Get();
        if (!b || b->state != IGUIControllsButton::State::Disabled) continue;
        b->EnableBtn();
        // A finger still on it resumes the turbo as soon as the gauge refills.
        if (b->_isPressed) b->onPress();
        // One button is enabled per update: with two disabled, the second follows on the next.
        break;
    }
}

void ControllsMessenger::RocketButtons() {
    auto* car = Car();
    if (!car) return;
    auto* panel = LablesControll::instance();
    auto showCounters = [panel] {
        if (!panel) return;
        panel->RocketLableIsActive(true);
        panel->ImgAdsIsActive(false);
    };
    if (car->WeaponModule->barrel().Value < 1) {
        for (auto& h : buttonsRocket)
            if (auto* b = h.Get(); b && b->_enabled) {
                b->EnableBtn();
                showCounters();
                break;
            }
    } else {
        for (auto& h : buttonsRocket)
            if (auto* b = h.Get(); b && !b->_enabled) {
                b->EnableBtn();
                break;
            }
        showCounters();
    }
}

void ControllsMessenger::Update() {
    TurboButtons();
    RocketButtons();
    bool anyPressed = false;
    for (auto& h : buttonsRocket)
        if (auto* b = h.Get(); b && b->state == IGUIControllsButton::State::Pressed) anyPressed = true;
    // One press fires one rocket: RocketOn stays blocked until no rocket button is in the Pressed
    // state.
    if (!anyPressed) isPresed = false;
    if (isWaitCooldown) {
        // The flag falls on the update after the count runs out: from 0.5 with steps of 0.25, two
        // updates count down and the third clears it.
        if (countTime <= 0) isWaitCooldown = false;
        else countTime -= static_cast<float>(world().time().deltaTime);
    }
}

}  // namespace grumbold
