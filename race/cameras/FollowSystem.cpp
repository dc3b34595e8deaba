/*
 * Computes the camera's size and position from the car's speed, height and distance to the ground.
 * Start on each tool stores the car and camera and enables it; Step then does nothing if either is
 * gone or the tool is disabled. Both tools switch at ActivateSpeed and switch back 3 below it, so
 * a speed wavering around the limit does not make the camera flicker.
 */
#include "race/cameras/FollowSystem.h"

#include "engine/math/Vec2.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

namespace grumbold {

namespace {
float Lerp(float a, float b, float t) {
    // The clamp keeps a long frame from overshooting: a step of 1.5 lands on b, not beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
}  // namespace

// Takes the length of the whole velocity, so falling counts as speed too; without a car or body it
// is 0.
float FollowSystem::Values::SpeedX() const {
    auto* car = player.Get();
    auto* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    return body ? body->velocity().Length() : 0;
}

bool FollowSystem::Values::JumpProcessing() const {
    auto* car = player.Get();
    if (!car) return false;
    auto* physics = car->world().GetSubsystem<engine::Physics>();
    if (!physics) return false;
    auto mask = physics->layers().GetMask({"Ground"});
    return !physics->RaycastAny(car->position(), {0, -1}, JumpHeight, mask);
}

void FollowSystem::Zoom::Start(engine::Object* car, engine::Camera* camera) {
    player = car;
    MainCamera = camera;
    Enabled = true;
    if (camera) currentZoom = camera->orthographicSize;
}

void FollowSystem::Zoom::Step(float dt) {
    auto* car = player.Get();
    auto* camera = MainCamera.Get();
    if (!car || !camera || !Enabled) return;
    const float s = SpeedX();
    const bool air = JumpProcessing();
    // With the defaults the target is 25 above speed 13, 21 below 10 on the ground and 26 in the
    // air. Between 10 and 13 on the ground the last target stays. Later lines override earlier
    // ones, so an inactive car gets 21 whatever its speed.
    if (s > ActivateSpeed) currentZoom = ZoomOnSpeed;
    if (s < ActivateSpeed - 3 && !air) currentZoom = ZoomOnSpeed - 4;
    if (air) currentZoom = ZoomOnSpeed + 1;
    if (!car->activeInHierarchy()) currentZoom = ZoomOnSpeed - 4;
    camera->orthographicSize = Lerp(camera->orthographicSize, currentZoom, CameraMoveSpeedZoom * dt);
}

void FollowSystem::Offset::Start(engine::Object* car, engine::Camera* camera) {
    player = car;
    MainCamera = camera;
    if (camera) {
        pixelWidth = camera->pixelWidth();
        pixelHeight = camera->pixelHeight();
    }
    // Crossed limits would leave no band to hold the car in, so both fall back to the middle of
    // the screen.
    if (MinYDistance > MaxYDistance) MinYDistance = MaxYDistance = 0.5f;
    if (car) yOffset = car->position().y;
    Enabled = true;
}

void FollowSystem::Offset::Step(float dt) {
    auto* car = player.Get();
    auto* camera = MainCamera.Get();
    if (!car || !camera || !Enabled) return;
    auto& cam = camera->gameObject();
    const float s = SpeedX();
    if (std::fabs(s) > ActivateSpeed) {
        // With xOffsetMax 0.7 and a width of 1000 this is pixel column 350; its world distance
        // from the camera becomes the lead.
        float edge = camera->ScreenToWorldPoint({pixelWidth * 0.5f * xOffsetMax, 0}).x;
        float lead = std::fabs(edge - cam.position().x) * (s >= 0 ? 1.0f : -1.0f);
        xOffset = Lerp(xOffset, lead, dt);
    } else if (s < ActivateSpeed - 3) {
        xOffset = Lerp(xOffset, 0, dt);
    }
    // Screen points count y down from the top: the band's top is the smaller pixel row.
    const float camY = cam.position().y;
    // For a height of 1000 and limits of 0.3 and 0.5, the band runs from row 500 to row 700.
    const float yTop = camera->ScreenToWorldPoint({0, pixelHeight * (1 - MaxYDistance)}).y;
    const float yBottom = camera->ScreenToWorldPoint({0, pixelHeight * (1 - MinYDistance)}).y;
    const float carY = car->position().y;
    // Moves the camera just far enough to put the car back on the band's edge; inside the band
    // yOffset stays. With the camera at 30, the bottom at 20 and the car at 18, yOffset becomes
    // 28.
    if (carY > yTop) yOffset = carY - (yTop - camY);
    else if (carY < yBottom) yOffset = carY - (yBottom - camY);
    targetX = car->position().x + xOffset;
    cam.SetPosition({targetX, yOffset});
}

void FollowSystem::Awake() {
    auto* kit = gameObject().GetComponent<engine::CameraShake>();
    if (!kit) kit = gameObject().AddComponent<engine::CameraShake>();
    kit->RegisterCamera(&gameObject());
    shake = kit;
}

}  // namespace grumbold
