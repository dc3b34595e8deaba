#pragma once
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {

class Object;

/// How a shake looks: a number of swings out to a random side and back,
/// each weaker than the one before.
struct ShakeSettings {
    int numberOfShakes = 3;
    Vec2 amplitude{0.25f, 0.25f};  ///< world units of the first swing, per axis
    float rotation = 1.0f;         ///< degrees of the first swing
    float shakesPerSecond = 12.0f;
    float decay = 0.3f;            ///< each swing is this share weaker than the last (0..1)
};

/// The camera-shake kit: cameras register with it, and each Shake displaces
/// them for a moment in scaled time. It only adds its offset on top of where
/// the cameras are, so a follower that moves a camera keeps doing so; it
/// must come after such movers (add it after them).
class CameraShake : public Component {
public:
    ShakeSettings defaults;

    void RegisterCamera(Object* camera);
    void UnregisterCamera(Object* camera);
    /// A shake with the kit's own settings, or with others; shakes add up.
    void Shake();
    void Shake(const ShakeSettings& settings);
    void CancelShake();
    bool IsShaking() const { return !shakes_.empty(); }
    /// The offset and tilt applied this frame.
    Vec2 offset() const { return offset_; }
    float tilt() const { return tilt_; }

    /// The kit enabled last, or none.
    static CameraShake* instance();
    /// A shake of that kit with its own settings; nothing without a kit.
    static void ShakeCurrent();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Active {
        ShakeSettings settings;
        double elapsed = 0;
        std::vector<Vec2> directions;  // one per swing
        std::vector<float> tiltSigns;
    };
    struct Registered {
        Handle<Object> camera;
        Vec2 placed;         // where this kit left it
        float placedRotation = 0;
        Vec2 offset;         // what it added then
        float tilt = 0;
    };
    void Apply();

    std::vector<Registered> cameras_;
    std::vector<Active> shakes_;
    Vec2 offset_;
    float tilt_ = 0;
    Random random_{0x5ca1e};
};

}  // namespace engine
