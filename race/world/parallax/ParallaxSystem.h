#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class Camera;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

/// The layered background the race camera carries: image layers whose
/// textures scroll at their own speeds, a row of decor that leap-frogs so it
/// never runs out, and a planet in the fifth location. Pictures and colours
/// are chosen by the location and the kind of race when it is first run.
///
/// The background is laid out in units of the camera's half-height (its
/// root is scaled by the camera's size), so it keeps to the camera's zoom.
class ParallaxSystem : public engine::Component {
public:
    struct ParallaxPart {
        engine::Vec2 Speed;  ///< x: texture scroll factor; y is set to 0 at the start
        engine::Handle<engine::SpriteRenderer> Parallax;
    };
    struct DecorPart {
        engine::Handle<engine::Object> Decor;
        float distanceLeft = 0;   ///< origin to right edge, >= 0
        float distanceRight = 0;  ///< origin to left edge, <= 0
    };

    static inline engine::Handle<engine::Object> mainCamera;
    static inline int location = 1;

    /// Places the background template under the camera for location 1..5
    /// (another value gives location 1).
    static engine::Object* Create(engine::Object* camera, int location);

    std::vector<ParallaxPart> ParallaxParts;  ///< front-most first
    std::vector<DecorPart> LocationComponent;
    engine::Handle<engine::SpriteRenderer> Planet;
    /// x divides the decor's horizontal step, y scales its vertical one.
    engine::Vec2 DecorSpeed{3, 0};
    engine::Vec2 lastPosition;
    float speedX = 0, speedY = 0;

    /// Builds the layers, the planet and the decor (once, when first run).
    void Build();
    void Resize();
    void UpdateOffset(bool movedRight);
    void UpdatePos();

    void Start() override;
    void LateUpdate() override;

    /// The view's half-width in the background's units.
    float HalfWidth() const;

private:
    void AddDecorCopies();
    void FitToCamera();
    bool built_ = false;
};

}  // namespace grumbold
