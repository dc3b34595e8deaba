#pragma once
#include "race/pools/PoolBase.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace grumbold {

/// The race scene's pool of effects and scrap pieces, by the game's kinds.
class Pool : public PoolBase {
public:
    enum class Explosion {
        none = 0, exp1 = 1, exp2 = 2, exp3 = 3, exp4 = 4, smoke_03 = 5, skull = 6, vulcano = 7,
        expl1 = 8, expl2 = 9, expl3 = 10, expl4 = 11, expl5 = 12, expl6 = 13, expl7 = 14, exp8 = 15, exp9 = 16,
    };
    enum class Scraps {
        none = 0,
        w1_brick = 101, w1_vase1, w1_vase2, w1_wheel,
        w2_box1 = 201, w2_box2, w2_stone,
        w3_barrel_blue = 301, w3_barrel_green, w3_barrel_brown, w3_icicle, w3_snow,
        w4_coffin1 = 401, w4_coffin2, w4_coffin3, w4_stone,
        scrap1 = 405, scrap2, scrap3, scrap4, scrap5, scrap6, scrap7, scrap8,
        w4_egg = 413, body = 414,
        xu3 = 417, xu4 = 418,
        scrap9 = 450, scrap10 = 451,
        CFX_GasLeak = 452,
        enemyTurbo1 = 501, enemyTurbo1Boss, enemyTurbo2, enemyTurbo2Boss, enemyTurbo3, enemyTurbo3Boss,
        enemyTurbo4, enemyTurbo4Boss,
        enemyTurbo5 = 509,
    };

    /// The scene's pool; the race scene has one, made on first use when the
    /// scene did not place it, with the race's effects preloaded.
    static Pool* instance();

    /// The template name of a kind; "" (with a log line) for another value.
    static std::string name(Explosion kind);
    static std::string name(Scraps kind);

    static engine::Object* Animate(Explosion kind, engine::Vec2 position);
    /// Spawned at the object and following it.
    static engine::Object* Animate(Explosion kind, engine::Object* transform);
    /// A scrap piece thrown from a point; it switches itself off at the end of its life.
    static engine::Object* Scrap(Scraps kind, engine::Vec2 start, float angle, float force, float lifeTime,
                                 bool rotate, float gravity);
    /// A dirt clod (scrap1, whatever kind is asked for) thrown without spin
    /// for 2 s, tinted for the pack and growing and fading over `lifeTime`
    /// real seconds (DirtMove). The kind and rotate arguments are not used.
    static engine::Object* ScrapDirt(Scraps kind, engine::Vec2 start, float angle, float force, float lifeTime,
                                     bool rotate, float gravity);
    /// A thrown clod's look: scale 2.5 and the active pack's tint at once,
    /// then, every frame the game is not paused, with e the real seconds
    /// since the start, alpha falls by e / L / 20 and the scale grows by
    /// e / L / 3, until e reaches L.
    engine::Routine DirtMove(engine::Handle<engine::Object> piece, float lifeTime);
    /// Nothing to prepare: the pool fills itself on first use.
    static void Init() {}

    /// A rocket in flight, steered every frame and moved every physics step.
    struct FlyingRocket {
        engine::Handle<engine::Object> transform;
        float root = 0;  ///< the heading it turns towards its aim point, degrees
        engine::Vec2 pos;  ///< the move of the next physics step
        engine::Handle<engine::Object> transformTarget;
        float lifeTime = 2;
        float angularSpeed = 1;
        float speed = 100;
        bool isEnemy = false;  ///< a rival's rocket: it keeps to the player's car
    };
    /// A smoke puff left behind a rocket.
    struct RocketSmoke {
        float lifeTime = 0.5f;
        engine::Handle<engine::Object> smoke;
        engine::Handle<engine::SpriteRenderer> sprite;
    };

    std::vector<FlyingRocket> rockets;
    std::vector<RocketSmoke> lst;
    engine::Vec2 farPos{25, -5};
    engine::Vec2 smokeRand;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void FlyRockets(float dt);
    void FadeSmoke(float dt);

    static inline engine::Handle<Pool> s_instance;
};

}  // namespace grumbold
