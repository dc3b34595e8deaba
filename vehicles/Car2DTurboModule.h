#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/Car2DController.h"
#include "vehicles/modules/Car2DPowerModuleBase.h"

namespace grumbold {

/// The player's turbo: the power module's push plus an exhaust flame at the
/// car's exhaust point on every push.
class Car2DController::Car2DTurboModule : public Car2DPowerModuleBase {
public:
    engine::Handle<engine::Object> TurboTransform;
    engine::Handle<engine::Rigidbody> carBody;
    /// The flame piece: "playrturbo", or "dragonturbo" for the dragon outside the tournament.
    std::string flameTemplate = "playrturbo";

    void UsePowerImmediately() override;

protected:
    const char* TypeName() const override { return "Car2DTurboModule"; }
};

}  // namespace grumbold
