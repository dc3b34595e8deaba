#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/renderers/VisibilityListener.h"
#include "engine/scene/Component.h"

namespace grumbold {

/// A bird that flies across the screen while a camera sees it and, once
/// something touches it, cries out, tumbles down and is gone. Off screen it
/// switches itself off; whatever switches it on again finds it where it was,
/// flying or falling. Carries the bird's sprite and trigger on its own
/// object. The player's car felling it is traced as `hazard bird`.
class BirdScript : public engine::Component, public engine::VisibilityListener {
public:
    engine::Vec2 Speed{-0.06f, 0};        ///< flight step per physics step
    engine::Vec2 FallSpeed{0.02f, -0.12f};  ///< fall step per physics step, once hit
    float FallTime = 5;                    ///< seconds of falling left
    bool isLive = true;
    static constexpr float kTurnPerStep = 20;  ///< degrees of tumbling per physics step

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Fly();
    void EnableCollider(bool on);

    engine::RoutineId flight_ = 0;
};

}  // namespace grumbold
