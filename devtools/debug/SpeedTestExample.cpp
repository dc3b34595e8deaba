/*
 * Times a run in game time and ends it at the first trigger entry. OnGUI advances and draws the
 * timer until OnTriggerEnter sets the finished flag, then the ghost recorder of the entering car
 * is saved or switched off.
 */
#include "devtools/debug/SpeedTestExample.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "devtools/samples/examples/Car2DControllerExample.h"

#include <charconv>
#include <string>

std::string ShortestText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the returned end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void SpeedTestExample::OnGUI() {
    if (!isFinished) time += static_cast<float>(world().time().deltaTime);
    engine::GUI::TextField({10, 10, 65, 20}, ShortestText(time));
}

void SpeedTestExample::OnTriggerEnter(engine::Collider& other) {
    if (!isFinished) engine::Log::Info("speed test: finished in " + ShortestText(time) + " s");
    isFinished = true;
    // The car's controller sits on the body the collider belongs to.
    engine::Object* owner = &other.gameObject();
    if (auto* body = other.attachedRigidbody()) owner = &body->gameObject();
    auto* car = owner->GetComponent<Car2DControllerExample>();
    if (!car) return;
    // Later entries still reach this point; saved keeps them from storing the record again.
    if (car->WriteGhost && !saved) {
        car->GhostModule->SaveRecord();
        saved = true;
    }
    if (!car->WriteGhost) car->GhostModule->Enabled = false;
}
