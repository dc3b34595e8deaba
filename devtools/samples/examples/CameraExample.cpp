/*
 * Looks up the tagged car and the main camera once, hands the same pair to the look-ahead and zoom
 * parts, and logs whether a car was found.
 */
#include "devtools/samples/examples/CameraExample.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void CameraExample::Start() {
    engine::Object* car = world().FindWithTag("CarMain");
    engine::Camera* camera = engine::Camera::main(world());
    offset.Start(car, camera);
    zoom.Start(car, camera);
    engine::Log::Info(car ? "CameraExample: look-ahead and zoom bound to " + car->name()
                          : std::string("CameraExample: no car is tagged CarMain"));
}
