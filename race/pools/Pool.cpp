/*
 * Translates effect and scrap kinds into template names and spawns pooled copies of them. The
 * static calls go through instance(), which finds or builds the pool of the current world. Animate
 * passes the name to the base class's spawnAtPoint, while Scrap takes a free piece and leaves its
 * flight to ScrapCommonLogic. ScrapDirt is a Scrap call with the DirtMove routine running beside
 * the flight. The spawning calls can return null, so callers have to check the result.
 */
#include "race/pools/Pool.h"

#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/objects/ScrapCommonLogic.h"

namespace grumbold {

namespace {

struct ScrapName {
    Pool::Scraps kind;
    const char* name;
};

// Searched from the top by name(Scraps). A kind without a row, such as none, ends in the warning
// and an empty name.
const ScrapName kScraps[] = {
    {Pool::Scraps::w1_brick, "world1_scrap_brick"}, {Pool::Scraps::w1_vase1, "world1_scrap_vase1"},
    {Pool::Scraps::w1_vase2, "world1_scrap_vase2"}, {Pool::Scraps::w1_wheel, "world1_scrap_wheel"},
    {Pool::Scraps::w2_box1, "world2_scrap_box1"}, {Pool::Scraps::w2_box2, "world2_scrap_box2"},
    {Pool::Scraps::w2_stone, "world2_scrap_stone"},
    {Pool::Scraps::w3_barrel_blue, "world3_scrap_barrel_blue"},
    {Pool::Scraps::w3_barrel_green, "world3_scrap_barrel_green"},
    {Pool::Scraps::w3_barrel_brown, "world3_scrap_barrel_brown"}, {Pool::Scraps::w3_icicle, "world3_scrap_icicle"},
    {Pool::Scraps::w3_snow, "world3_scrap_snow"},
    {Pool::Scraps::w4_coffin1, "world4_scrap_coffin1"}, {Pool::Scraps::w4_coffin2, "world4_scrap_coffin2"},
    {Pool::Scraps::w4_coffin3, "world4_scrap_coffin3"}, {Pool::Scraps::w4_stone, "world4_scrap_stone"},
    {Pool::Scraps::scrap1, "dirt_01"}, {Pool::Scraps::scrap2, "effect1_4"}, {Pool::Scraps::scrap3, "Spark"},
    {Pool::Scraps::scrap4, "effect3_2"}, {Pool::Scraps::scrap5, "Sprite0"}, {Pool::Scraps::scrap6, "playrturbo"},
    {Pool::Scraps::scrap7, "enemyturbo"}, {Pool::Scraps::scrap8, "dragonturbo"},
    {Pool::Scraps::w4_egg, "world4_scrap_egg"}, {Pool::Scraps::body, "world4_scrap_body"},
    {Pool::Scraps::xu3, "world2_scrap_box5"}, {Pool::Scraps::xu4, "world2_scrap_box6"},
    {Pool::Scraps::scrap9, "world2_scrap_box3"}, {Pool::Scraps::scrap10, "world2_scrap_box4"},
    {Pool::Scraps::CFX_GasLeak, "CFX_GasLeak"},
    {Pool::Scraps::enemyTurbo1, "enemyturbo_loc_1_enemy"}, {Pool::Scraps::enemyTurbo1Boss, "enemyturbo_loc_1_enemy_boss"},
    {Pool::Scraps::enemyTurbo2, "enemyturbo_loc_2_enemy"}, {Pool::Scraps::enemyTurbo2Boss, "enemyturbo_loc_2_enemy_boss"},
    {Pool::Scraps::enemyTurbo3, "enemyturbo_loc_3_enemy"}, {Pool::Scraps::enemyTurbo3Boss, "enemyturbo_loc_3_enemy_boss"},
    {Pool::Scraps::enemyTurbo4, "enemyturbo_loc_4_enemy"}, {Pool::Scraps::enemyTurbo4Boss, "enemyturbo_loc_4_enemy_boss"},
    {Pool::Scraps::enemyTurbo5, "enemyturbo_loc_5_enemy"},
};

/// The effects the race itself spawns, preloaded so no copy is made mid-race:
/// the pickups' bursts, and the deaths' explosion and skull, one for each of
/// the rivals the finish can blow up at once.
struct Preload {
    Pool::Explosion kind;
    int count;
};
constexpr Preload kPreloaded[] = {{Pool::Explosion::exp1, 4}, {Pool::Explosion::skull, 4}, {Pool::Explosion::exp2, 2},
                                  {Pool::Explosion::exp3, 2}, {Pool::Explosion::exp4, 2}};

}  // namespace

// The cached handle is tried first, then a search of the world, so a pool placed in the scene is
// used instead of a second one. Only a pool made here gets a root and the preloaded copies; a
// found one is taken as it is. Without a current world the result is null.
Pool* Pool::instance() {
    if (auto* live = s_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    Pool* pool = world->FindObjectOfType<Pool>();
    if (!pool) {
        auto* root = world->CreateObject("_pool");
        pool = root->AddComponent<Pool>();
        // This has to precede the Add calls, which load nothing while the pool has no root object.
        pool->CreatePool(root);
        for (auto [kind, count] : kPreloaded) pool->Add(name(kind), count);
        // A rocket takes one puff per frame and a puff lasts 0.5 s, so at 60 frames per second one
        // rocket keeps about 30 in use. Beyond the 24 made here GetObject adds more one at a time.
        pool->Add(name(Scraps::scrap4), 24);  // the rockets' smoke puffs
    }
    s_instance = pool;
    return pool;
}

std::string Pool::name(Explosion kind) {
    const int v = static_cast<int>(kind);
    switch (kind) {
        case Explosion::exp1: return "CarExplodion";
        case Explosion::exp2: return "TurboParticle";
        case Explosion::exp3: return "HealthParticle";
        case Explosion::exp4: return "RocketParticle";
        case Explosion::smoke_03: return "Smoke_03";
        case Explosion::skull: return "Skull";
        case Explosion::vulcano: return "GroundExplosion";
        case Explosion::exp8: return "Explosion_08";
        case Explosion::exp9: return "Explosion_09";
        default: break;
    }
    // The values 8 to 14 are expl1 to expl7: 8 gives Explosion_01 and 14 gives Explosion_07.
    if (v >= 8 && v <= 14) return "Explosion_0" + std::to_string(v - 7);
    engine::Log::Warning("invalid name!");
    return "";
}

std::string Pool::name(Scraps kind) {
    for (const auto& s : kScraps)
        if (s.kind == kind) return s.name;
    engine::Log::Warning("invalid name!");
    return "";
}

// Unlike Scrap, this does not open a missing group: a kind whose name was never added to the pool
// spawns nothing and returns null.
engine::Object* Pool::Animate(Explosion kind, engine::Vec2 position) {
    auto* pool = instance();
    return pool ? pool->spawnAtPoint(name(kind), position) : nullptr;
}

engine::Object* Pool::Animate(Explosion kind, engine::Object* transform) {
    auto* pool = instance();
    return pool ? pool->spawnAtPoint(name(kind), transform) : nullptr;
}

engine::Object* Pool::Scrap(Scraps kind, engine::Vec2 start, float angle, float force, float lifeTime, bool rotate,
                           float gravity) {
    auto* pool = instance();
    if (!pool) return nullptr;
    const std::string n = name(kind);
    // An unknown kind has to stop here, or the Add below would open a group under the empty name.
    if (n.empty()) return nullptr;
    // A kind nobody preloaded gets its group on first use.
    if (!pool->allObjectsWithName(n)) pool->Add(n, 8);
    auto* flight = ScrapCommonLogic::instance();
    return flight ? flight->animateScrap(pool->GetObject(n), start, angle, force, lifeTime, rotate, gravity) : nullptr;
}

engine::Object* Pool::ScrapDirt(Scraps, engine::Vec2 start, float angle, float force, float lifeTime, bool,
                                float gravity) {
    // The flight gets a fixed 2 s and lifeTime goes only to DirtMove. With a lifeTime of 3 the
    // clod is switched off before its fade is complete, and DirtMove ends when it sees that.
    engine::Object* piece = Scrap(Scraps::scrap1, start, angle, force, 2, false, gravity);
    if (auto* pool = instance(); pool && piece) pool->StartRoutine(pool->DirtMove(piece, lifeTime));
    return piece;
}

engine::Routine Pool::DirtMove(engine::Handle<engine::Object> piece, float lifeTime) {
    engine::Object* o = piece.Get();
    if (!o) co_return;
    float scale = 2.5f;
    o->SetLocalScale({scale, scale});
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
        // A pooled clod still carries the faded colour of its last throw, so the colour is set
        // anew each time.
        switch (ProgressManager::instance().levels().activePack) {
            case 1: sprite->color = engine::Color::Bytes(214, 116, 75); break;
            case 2: sprite->color = engine::Color::Bytes(130, 2, 2); break;
            case 3: sprite->color = engine::Color::White(); break;
            case 4: sprite->color = engine::Color::Bytes(46, 112, 79); break;
            default: sprite->color.a = 1; break;  // its own colour, made whole again after an earlier fade
        }
    }
    // Leaving here also keeps the divisions by lifeTime below away from zero.
    if (lifeTime <= 0) co_return;  // nothing to grow or fade over
    // Real time runs on during a pause, so e includes it. With a lifeTime of 2 and a pause of 5 s,
    // the first frame afterwards makes one larger step and ends the routine.
    const double started = world().time().realtimeSinceStartup;
    for (;;) {
        // The object may be gone after the wait, so object and sprite are looked up again each
        // frame instead of being kept across it.
        co_await engine::NextFrame();
        o = piece.Get();
        // Once the scrap logic has handed the clod back to the pool it may be
        // thrown again, with a look of its own.
        if (!o || !o->activeSelf()) co_return;
        if (world().time().deltaTime == 0) continue;  // paused: nothing changes
        const float e = static_cast<float>(world().time().realtimeSinceStartup - started);
        // The steps grow with e, so the change speeds up. With a lifeTime of 2, a frame at e = 1
        // takes 0.025 off alpha and adds about 0.17 to the scale; at e = 2 it is 0.05 and 0.33.
        if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->color.a -= e / lifeTime / 20;
        scale += e / lifeTime / 3;
        o->SetLocalScale({scale, scale});
        if (e >= lifeTime) co_return;
    }
}

void Pool::OnDestroy() {
    // Only the registered pool may clear the handle; another Pool being destroyed must not
    // unregister the live one.
    if (s_instance.Get() == this) s_instance.Reset();
}

}  // namespace grumbold
