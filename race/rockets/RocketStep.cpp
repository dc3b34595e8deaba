/*
 * Shortens a rocket's wanted move so that it neither exceeds the step limit nor runs past the
 * first collider ahead. RocketStepInWorld casts the ray and hands the distance to
 * CappedRocketStep, which does the arithmetic without needing a world.
 */
#include "race/rockets/RocketStep.h"

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace grumbold {

engine::Vec2 CappedRocketStep(engine::Vec2 wanted, std::optional<float> hitDistance) {
    const float length = wanted.Length();
    if (length <= 0) return wanted;
    float allowed = std::min(length, kMaxRocketStep);
    // Wanted (6, 0) with a hit at 2: the limit gives 3, the hit gives 2, and the result is (2, 0).
    if (hitDistance) allowed = std::min(allowed, std::max(*hitDistance, 0.0f));
    return wanted * (allowed / length);
}

engine::Vec2 RocketStepInWorld(engine::World& world, engine::Vec2 from, engine::Vec2 wanted) {
    auto* physics = engine::Physics::Of(world);
    const float length = std::min(wanted.Length(), kMaxRocketStep);
    if (!physics || length <= 0) return CappedRocketStep(wanted, std::nullopt);
    engine::LayerMask mask = engine::kAllLayers;
    for (const char* skip : {"Rocket", "Pickup", "DeadCar", "Water", "Ignore Raycast"}) {
        // An unknown layer name gives a negative number, which must not be used as a shift.
        const int layer = physics->NameToLayer(skip);
        if (layer >= 0) mask &= ~(engine::LayerMask{1} << layer);
    }
    auto hit = physics->Raycast(from, wanted * (1.0f / wanted.Length()), length, mask);
    return CappedRocketStep(wanted, hit ? std::optional<float>(hit->distance) : std::nullopt);
}

}  // namespace grumbold
