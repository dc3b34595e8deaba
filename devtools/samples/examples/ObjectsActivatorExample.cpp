/*
 * Puts an activator on the main camera's object, registers the scene's objects with it by kind,
 * starts it, and logs how many are registered and how many are on.
 */
#include "devtools/samples/examples/ObjectsActivatorExample.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/pickups/Boosts.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectsActivator.h"

void ObjectsActivatorExample::Start() {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        engine::Log::Warning("ObjectsActivatorExample: the scene has no main camera");
        return;
    }
    auto& activator = grumbold::ObjectsActivator::Create(camera->gameObject(), 3);
    // The activator works on what it is given: the same kinds the race gives it.
    activator.SetObjects<grumbold::ObjectActor>();
    activator.SetObjects<grumbold::Boosts>();
    activator.SetUntaggedSprites();
    activator.StartActivation();
    int on = 0;
    // Counted after the start, so the log shows what activation left on; entries whose object is
    // gone or is itself switched off are not counted.
    for (const auto& t : activator.registeredObjects())
        if (auto* o = t.transform.Get(); o && o->activeSelf()) ++on;
    engine::Log::Info("ObjectsActivatorExample: " + std::to_string(activator.registered()) + " objects, " +
                      std::to_string(on) + " on around the camera");
}
