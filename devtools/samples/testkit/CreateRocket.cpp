/*
 * Turns clicks and touches into rockets. Update only notes a click and its position; FixedUpdate
 * spends it and also launches for the first finger other than 0. Both end in Launch, which copies
 * the template, sets its flight and sends it toward `cube`.
 */
#include "devtools/samples/testkit/CreateRocket.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/interfaces/IItemBase.h"

void CreateRocket::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (input && input->GetMouseButtonDown(0)) {
        clicked_ = true;
        clickAt_ = input->mousePosition();
    }
}

void CreateRocket::FixedUpdate() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    if (clicked_) Launch(clickAt_);
    // Cleared after one launch, so a frame with several physics steps fires once; two clicks
    // before a step also give one rocket, at the later position.
    clicked_ = false;
    // Finger 0 is the mouse, which the click above has had.
    for (const auto& touch : input->touches()) {
        if (touch.fingerId == 0) continue;
        Launch(touch.position);
        break;
    }
}

void CreateRocket::Launch(engine::Vec2 screenPoint) {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    engine::Object* copy = world().templates().Instantiate(Rocket);
    if (!copy) return;
    for (const auto& c : copy->components()) {
        // The first component that is an IItemBase gets its flight values before Go; a copy
        // without one is destroyed below.
        if (auto* item = dynamic_cast<grumbold::IItemBase*>(c.get())) {
            item->SetSpeed(Speed);
            item->SetAngularSpeed(AngularSpeed);
            item->SetFlyTime(FlyTime);
            item->Go(camera->ScreenToWorldPoint(screenPoint), cube.Get(), false);
            return;
        }
    }
    engine::Log::Warning("CreateRocket: \"" + Rocket + "\" is not a rocket");
    world().Destroy(copy);
}
