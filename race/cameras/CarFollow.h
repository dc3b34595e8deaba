#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/InstanceCache.h"
#include "race/cameras/FollowSystem.h"

namespace grumbold {

/// The race camera on the main camera: follows the player's car side-on,
/// leads ahead when fast, keeps the car in a vertical band, zooms out with
/// speed and in the air, and shakes on kills.
class CarFollow : public FollowSystem {
public:
    static CarFollow* instance();

    engine::Handle<engine::Object> car;
    Offset offset;
    Zoom zoom;

    void StartFollow();
    void StopFollow();
    void Shake();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::InstanceCache<CarFollow> _instance;
    int killSubscription_ = 0;
};

/// A plain follower that keeps its offset to a target.
class Follow : public engine::Component {
public:
    engine::Handle<engine::Object> Target;
    engine::Vec2 _cameraOffset;
    float SmoothFactor = 1;
    bool inited = false;

    void SetOnStart(engine::Object* target);
    void StopFollow() { inited = false; }
    void LateUpdate() override;
};

}  // namespace grumbold
