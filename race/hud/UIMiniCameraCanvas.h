#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <any>

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace grumbold {

class Follow;

/// The picture in picture of the rocket-hit mini view: when a rocket of the
/// player reaches the rival it was aimed at while that rival is far behind
/// (beyond `minX`) or far ahead (beyond `maxX`), a small camera follows the
/// rival for a moment, with an arrow on its side. Hits during a showing are
/// dropped; the showing runs on scaled time.
class UIMiniCameraCanvas : public engine::Component {
public:
    float maxX = 10;
    float minX = 5;
    engine::Handle<engine::Object> imgLeft, imgRight;
    engine::Handle<Follow> CameraFollow;
    /// The frame drawn round the picture; the camera's view is fitted into it.
    engine::Handle<engine::Object> frame;
    bool inited = false;
    engine::Handle<engine::Object> MainCar;
    bool doing = false;
    engine::Handle<engine::Object> _Target;
    float timeFollow = 2;
    float countTime = 2;

    void SetOnStart();
    /// The event bus's rocket report: the reached rival's object as a handle.
    void RocketCheckerEvent(const std::any& obj);
    void Checking(engine::Object& target);

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowPicture(bool on);
    void FitCameraToFrame();
    void StopListening();
    bool listening_ = false;
};

}  // namespace grumbold
