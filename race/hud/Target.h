#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/modules/Car2DWeaponModuleBase.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace grumbold {

/// The aim marker: sits over the rival the player's launcher would fire at,
/// drifting on a small box around it, and hides while there is no target or
/// no rocket. It listens to the launchers' aim report, which outlives every
/// race scene, so its subscription ends with it.
class Target : public engine::Component {
public:
    /// HUD units (of a HUD camera ten units tall) in canvas units; the wobble is in HUD units.
    static constexpr float kHudUnit = 72;

    engine::Handle<engine::Camera> MyCam;
    engine::Handle<engine::Image> sprit;
    engine::Vec2 buf;
    float offsetX = 0, offsetY = 0;
    float d = 0.0012f;
    float r = 0.0016f;
    float max = 0.06f;

    /// The aim report: the target's screen point (pixels, y down), or (0, 0) for none.
    void TargetDirect(engine::Vec2 screen);
    void Anim();

    void Start() override;
    void OnDestroy() override;

private:
    Car2DWeaponModuleBase::TargetSubscription subscription_;
};

}  // namespace grumbold
