#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Object;
class Camera;
class CameraShake;
}  // namespace engine

namespace grumbold {

/// The race camera's reusable tools: zoom on speed and a lead ahead with a
/// vertical band.
class FollowSystem : public engine::Component {
public:
    struct Values {
        float ActivateSpeed = 13;
        float JumpHeight = 7;
        float targetX = 0;
        engine::Handle<engine::Object> player;
        engine::Handle<engine::Camera> MainCamera;

        /// The speed of the car's body; never negative.
        float SpeedX() const;
        /// Nothing on "Ground" within JumpHeight below the car.
        bool JumpProcessing() const;
    };

    struct Zoom : Values {
        float CameraMoveSpeedZoom = 3;
        float ZoomOnSpeed = 25;
        bool Enabled = false;
        float currentZoom = 0;

        void Start(engine::Object* car, engine::Camera* camera);
        void Step(float dt);
    };

    struct Offset : Values {
        float xOffsetMax = 0.7f;
        float CameraMoveSpeedOffset = 0.1f;
        // The car rides low, between the control buttons and the middle, so
        // that the rivals ahead of it on a climb stay below the top HUD.
        float MinYDistance = 0.3f;
        float MaxYDistance = 0.5f;
        float xOffset = 0;
        float yOffset = 0;
        int pixelHeight = 0;
        int pixelWidth = 0;
        bool Enabled = false;

        void Start(engine::Object* car, engine::Camera* camera);
        void Step(float dt);
    };

    engine::Handle<engine::CameraShake> shake;

    void Awake() override;
};

}  // namespace grumbold
