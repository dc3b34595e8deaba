/*
 * Two small input-driven components: one pushes its body along the input axes each frame, the
 * other loads the active scene again on a key press.
 */
#include "devtools/samples/testkit/SphereController.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void SphereController::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    auto* body = GetComponent<engine::Rigidbody>();
    if (!input || !body) return;
    body->AddForce({input->GetAxis("Horizontal") * 10000, input->GetAxis("Vertical") * 10000});
}

void ReloadSceneOnKeyDown::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->GetKeyDown(reloadKey)) return;
    // With no active scene there is no name to load, so the key does nothing.
    if (const auto* active = world().scenes().GetActiveScene()) world().scenes().LoadScene(active->name);
}
