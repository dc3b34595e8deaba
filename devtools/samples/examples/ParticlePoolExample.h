#pragma once
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/pools/PoolBase.h"

#include <string>
#include <vector>

/// A pool of its own with a simplified scrap flight: thrown pieces move
/// once per physics step, fall ever faster and switch off at the end of
/// their life; a spinning one turns by its sideways speed in degrees.
class ParticlePoolExample : public grumbold::PoolBase {
public:
    static constexpr const char* kParticle = "ParticlePoolExampleParticle";

    enum class Explosion { exp1 = 0, exp2 = 1 };
    enum class Scrups { scrup1 = 0, scrup2, scrup3, scrup4, scrup5, scrup6, scrup7 };

    struct ScrapObject {
        engine::Handle<engine::Object> transform;
        float gravity = 0, lifeTime = 0, time = 0;
        bool rotate = false;
        engine::Vec2 force;  ///< the current velocity
        float iter = 0;      ///< the current extra fall speed
    };

    /// The one example pool, made on first use (it lives for the process).
    static ParticlePoolExample* instance();

    std::vector<ScrapObject> activeScraps;
    bool isUpdate = false;

    /// Five copies of "ParticlePoolExampleParticle".
    void Init();
    static std::string getParticleName(Explosion kind);
    static std::string getScrapName(Scrups kind);
    engine::Object* Animate(Explosion kind, engine::Vec2 point);
    engine::Object* Animate(Scrups kind, engine::Vec2 point);
    /// Throws a pooled piece of the scrap's name; the layer is not used.
    engine::Object* Scrup(Scrups kind, engine::Vec2 start, float angle, float force, float lifeTime, bool rotate,
                          float gravity, int layer = 0);
    /// Launches an inactive piece; a piece already in flight is returned as it is.
    virtual engine::Object* _animateScrap(engine::Object* object, engine::Vec2 start, float angle, float force,
                                          float lifeTime, bool rotate, float gravity);
    /// One pass of the flight over every piece.
    void StepScraps(float dt);

    void OnDestroy() override;

private:
    engine::Routine updateScraps();
    static inline engine::Handle<ParticlePoolExample> _instance;
};

/// The example pool's two buttons: a burst at the origin, a piece thrown up.
class ParticlePoolExampleCall : public engine::Component {
public:
    void Start() override;
    void OnGUI() override;
};
