/*
 * Moves scrap pieces without physics bodies. One shared updater holds the list of flying pieces:
 * animateScrap switches a piece on and adds it, FixedUpdate steps the whole list, and a piece at
 * the end of its life is switched off and dropped. The isUpdate flag skips the work while nothing
 * flies.
 */
#include "race/world/objects/ScrapCommonLogic.h"

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

namespace grumbold {

ScrapCommonLogic* ScrapCommonLogic::instance() {
    // The handle is tested on every call, so a new updater is made once the old one is gone;
    // without a current world the result is null.
    if (auto* live = s_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* logic = world->CreateObject("_scrapListUpdate")->AddComponent<ScrapCommonLogic>();
    s_instance = logic;
    return logic;
}

engine::Vec2 ScrapCommonLogic::LaunchVelocity(float angle, float force) {
    const float a = angle * 3.14159265f / 180.0f;
    // (force, force) turned by the angle: launched at angle + 45 degrees.
    engine::Vec2 v{force * std::cos(a) - force * std::sin(a), force * std::sin(a) + force * std::cos(a)};
    auto& random = engine::Random::Shared();
    // Each axis has its own factor, so the direction varies as well as the speed: angle 0 and
    // force 5 give 5 to 15 on each axis.
    v.x *= random.Range(1.0f, 3.0f);
    v.y *= random.Range(1.0f, 3.0f);
    return v;
}

engine::Object* ScrapCommonLogic::animateScrap(engine::Object* piece, engine::Vec2 start, float angle, float force,
                                               float lifeTime, bool rotate, float gravity) {
    // A second list entry for a flying piece would move it twice per step.
    if (!piece || piece->activeSelf()) return piece;
    ScrapObject s;
    s.transform = piece;
    s.gravity = gravity;
    s.lifeTime = lifeTime;
    s.rotate = rotate;
    s.force = LaunchVelocity(angle, force);
    s.iter = gravity * 0.1f;
    piece->SetPosition(start);
    piece->SetActive(true);
    activeScraps.push_back(s);
    isUpdate = true;
    return piece;
}

void ScrapCommonLogic::Step(float dt) {
    // The index advances only past kept pieces, because erasing moves the next one into the same
    // slot.
    for (std::size_t i = 0; i < activeScraps.size();) {
        ScrapObject& s = activeScraps[i];
        engine::Object* o = s.transform.Get();
        if (!o) {
            activeScraps.erase(activeScraps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        o->SetPosition(o->position() + s.force * dt);
        if (s.rotate) {
            const float r = o->localRotation();
            o->SetLocalRotation(r + std::sin(r * 3.14159265f / 360.0f) + s.force.x);
        }
        // The pull applies per step and is not scaled by dt. With gravity 0.1, iter starts at
        // 0.01, so the first steps take off 0.06, 0.07, 0.08.
        s.force.y -= s.iter + 0.05f;
        s.iter += s.gravity * 0.1f;
        s.time += dt;
        // A little slack: a hundred steps of 0.02 s add up to just under 2 s in floats.
        if (s.time >= s.lifeTime - 1e-4f) {
            o->SetActive(false);
            activeScraps.erase(activeScraps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (activeScraps.empty()) isUpdate = false;
}

void ScrapCommonLogic::FixedUpdate() {
    if (isUpdate) Step(static_cast<float>(world().time().fixedDeltaTime));
}

void ScrapCommonLogic::OnDestroy() {
    // Only the current updater clears the handle; another instance being destroyed leaves it
    // alone.
    if (s_instance.Get() == this) s_instance.Reset();
}

}  // namespace grumbold
