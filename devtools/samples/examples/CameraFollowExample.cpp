#include "devtools/samples/examples/CameraFollowExample.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void CameraFollowExample::Start() {
    Player = world().FindWithTag("CarMain");
    if (auto* p = Player.Get()) engine::Log::Info("CameraFollowExample: following " + p->name());
}

void CameraFollowExample::Update() {
    // (x, y, -10): the depth is the camera's own business in a 2D world.
    if (auto* p = Player.Get()) transform().SetPosition(p->position());
}
