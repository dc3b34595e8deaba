/*
 * Moves the race's player car straight from the input axes. Each update resolves the car through
 * the cached handle, keeps its object inactive and shifts it by axis times speed times frame time.
 */
#include "devtools/debug/MovingCarPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/hud/InterfaceView.h"

engine::Object* MovingCarPlayer::MainCar() {
    // An empty handle is looked up again on every call, so a car that appears later is still
    // found.
    if (!mainCar.Get())
        if (auto* race = grumbold::RaceManager::instance()) mainCar = race->car();
    return mainCar.Get();
}

void MovingCarPlayer::HideCanvas() {
    if (auto* hud = world().FindObjectOfType<grumbold::InterfaceView>()) hud->gameObject().SetActive(false);
}

void MovingCarPlayer::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    const float h = input ? input->GetAxis("Horizontal") : 0;
    const float v = input ? input->GetAxis("Vertical") : 0;
    engine::Object* car = MainCar();
    if (!car) return;
    car->SetActive(false);
    const float step = movementSpeed * static_cast<float>(world().time().deltaTime);
    car->Translate({h * step, v * step});
}
