/*
 * Runs the power module's own use first, then drops a short-lived flame near the exhaust point, so
 * a car whose exhaust handle is empty skips the flame but not the base call.
 */
#include "vehicles/Car2DTurboModule.h"

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "vehicles/effects/CarEffects.h"

namespace grumbold {

void Car2DController::Car2DTurboModule::UsePowerImmediately() {
    Car2DPowerModuleBase::UsePowerImmediately();
    auto* exhaust = TurboTransform.Get();
    if (!exhaust) return;
    auto& random = engine::Random::Shared();
    engine::Vec2 at = exhaust->position() + engine::Vec2{random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)};
    if (engine::Object* flame = CarEffects::Scrap(flameTemplate, at, 0, 0, 0.1f, false, 0))
        flame->SetRotation(exhaust->rotation());
}

}  // namespace grumbold
