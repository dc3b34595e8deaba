#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <vector>

namespace grumbold {

/// Flies the scene's scrap pieces: launched from a pool, moved once per
/// physics step by a simple ballistic rule (no bodies), switched off (back
/// to their pool) at the end of their life.
class ScrapCommonLogic : public engine::Component {
public:
    struct ScrapObject {
        engine::Handle<engine::Object> transform;
        float gravity = 0;
        float lifeTime = 0;
        bool rotate = false;
        float time = 0;
        engine::Vec2 force;  ///< velocity, units per second
        float iter = 0;      ///< the growing downward pull
    };

    /// The scene's updater, made on first use.
    static ScrapCommonLogic* instance();

    /// The launch velocity of a throw: (force, force) turned by `angle`
    /// degrees, each axis then times a random 1 to 3.
    static engine::Vec2 LaunchVelocity(float angle, float force);
    /// Launches a switched-off piece; one already on is left as it is.
    engine::Object* animateScrap(engine::Object* piece, engine::Vec2 start, float angle, float force, float lifeTime,
                                 bool rotate, float gravity);
    /// One step of flight for every piece.
    void Step(float dt);

    void FixedUpdate() override;
    void OnDestroy() override;

    std::vector<ScrapObject> activeScraps;
    bool isUpdate = false;

private:
    static inline engine::Handle<ScrapCommonLogic> s_instance;
};

}  // namespace grumbold
