/*
 * Runs one showing of the mini view at a time. SetOnStart must come first: it takes the player's
 * car, hides everything and registers for the rocket event. An event then leads to Checking, which
 * picks the side and the duration and turns the picture on, and LateUpdate counts down and clears
 * `doing` so that the next hit is accepted.
 */
#include "race/hud/UIMiniCameraCanvas.h"

#include "core/events/EventDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/UILayout.h"
#include "race/RaceManager.h"
#include "race/cameras/CarFollow.h"

#include <cmath>

namespace grumbold {

namespace {

// Registering and removing both build their callback here, so that the two name the same view and
// method.
Ornis::EventCallback Listener(UIMiniCameraCanvas* view) {
    return Ornis::EventCallback::Of(view, &UIMiniCameraCanvas::RocketCheckerEvent);
}

}  // namespace

void UIMiniCameraCanvas::SetOnStart() {
    auto* race = RaceManager::instance();
    MainCar = race ? race->car() : nullptr;
    Show(imgLeft, false);
    Show(imgRight, false);
    ShowPicture(false);
    doing = false;
    // Drops an earlier registration, so calling SetOnStart again doesn't leave two.
    StopListening();
    Ornis::EventDispatcher::Instance().RegisterListener(Ornis::EventID::RocketCheckerEvent, Listener(this));
    listening_ = true;
    inited = true;
}

void UIMiniCameraCanvas::RocketCheckerEvent(const std::any& obj) {
    if (!inited || doing) return;
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* handle = std::any_cast<engine::Handle<engine::Object>>(&obj);
    engine::Object* target = handle ? handle->Get() : nullptr;
    if (!target) return;
    _Target = target;
    Checking(*target);
}

void UIMiniCameraCanvas::Checking(engine::Object& target) {
    engine::Object* car = MainCar.Get();
    if (!car) return;
    const float carX = car->position().x, x = target.position().x;
    const float dx = std::fabs(carX - x);
    engine::Handle<engine::Object>* arrow = nullptr;
    // With the car at 20, a rival at 14 is 6 behind, over `minX`, and shows for 1.5 seconds; one
    // at 27 is only 7 ahead, under `maxX`, and is ignored.
    if (carX > x) {
        if (dx <= minX) return;
        countTime = timeFollow * 0.75f;
        arrow = &imgLeft;
    } else {
        if (dx <= maxX) return;
        countTime = timeFollow;
        arrow = &imgRight;
    }
    doing = true;
    if (auto* follow = CameraFollow.Get()) {
        follow->gameObject().SetPosition(target.position());
        follow->SetOnStart(&target);
    }
    ShowPicture(true);
    Show(*arrow, true);
}

void UIMiniCameraCanvas::LateUpdate() {
    if (!inited || !doing) return;
    auto* follow = CameraFollow.Get();
    // A rival switched off stops the following but not the countdown, so the picture stays up for
    // its full time.
    if (engine::Object* t = _Target.Get(); t && !t->activeInHierarchy() && follow) follow->StopFollow();
    if (countTime > 0) {
        countTime -= static_cast<float>(world().time().deltaTime);
        FitCameraToFrame();
        return;
    }
    Show(imgLeft, false);
    Show(imgRight, false);
    if (follow) follow->StopFollow();
    // The picture goes with the showing: a camera left on would hold a still view on the screen.
    ShowPicture(false);
    doing = false;
}

void UIMiniCameraCanvas::ShowPicture(bool on) {
    if (auto* follow = CameraFollow.Get()) follow->gameObject().SetActive(on);
    Show(frame, on);
    if (on) FitCameraToFrame();
}

void UIMiniCameraCanvas::FitCameraToFrame() {
    auto* follow = CameraFollow.Get();
    engine::Object* box = frame.Get();
    if (!follow || !box) return;
    auto* camera = follow->GetComponent<engine::Camera>();
    const auto& screen = world().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    const engine::Rect r = engine::UILayout::ScreenBounds(*box);
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The camera's rectangle is in fractions of the screen: a frame 320 pixels wide on a 1280
    // screen gives 0.25.
    camera->rect = {r.x / w, r.y / h, r.width / w, r.height / h};
}

void UIMiniCameraCanvas::StopListening() {
    // This may run during teardown, when the dispatcher can already be gone; the flag makes a
    // second call do nothing.
    if (listening_ && Ornis::EventDispatcher::HasInstance())
        Ornis::EventDispatcher::Instance().RemoveListener(Ornis::EventID::RocketCheckerEvent, Listener(this));
    listening_ = false;
}

void UIMiniCameraCanvas::OnDisable() { StopListening(); }

void UIMiniCameraCanvas::OnDestroy() { StopListening(); }

}  // namespace grumbold
