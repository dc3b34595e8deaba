/*
 * Moves its object by the input axes each frame and swaps the parallax background from a small
 * debug interface. OnGUI keeps the typed text in `locnums`, and its button calls SetLocation,
 * which turns the text into `locnum`. The background shown is looked for among this object's
 * children and removed before the new one is created.
 */
#include "devtools/samples/testkit/CameraController.h"

#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/parallax/ParallaxSystem.h"

#include <charconv>

void CameraController::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    const float h = input->GetAxis("Horizontal"), v = input->GetAxis("Vertical");
    // Per frame, not per second: the scene's own speed.
    transform().SetPosition(transform().position() + engine::Vec2{h, v / 3});
}

void CameraController::SetLocation() {
    int value = 0;
    const char* first = locnums.data();
    const char* last = first + locnums.size();
    // The whole text must be digits, with at most a leading minus: "12" passes, while "12a", " 12"
    // and an empty text return before anything is destroyed.
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return;
    locnum = value;
    for (engine::Object* child : transform().children()) {
        if (child->GetComponent<grumbold::ParallaxSystem>()) {
            world().Destroy(child);
            break;
        }
    }
    grumbold::ParallaxSystem::Create(&gameObject(), locnum);
    engine::Log::Info("CameraController: the background of location " +
                      std::to_string(grumbold::ParallaxSystem::location));
}

void CameraController::OnGUI() {
    locnums = engine::GUI::TextArea({10, 10, 100, 20}, locnums);
    if (engine::GUI::Button({10, 40, 100, 20}, "SetLocation")) SetLocation();
}
