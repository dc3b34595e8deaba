#pragma once
#include "vehicles/rivals/Car2DSkinerModuleBase.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grumbold {

/// A rival car's looks: body, wheels, turbo, engine, absorbers, rams and
/// decal by sprite name, the body's damage states and its wreck. The twin of
/// the player's skin; where they differ: the damage state is written without
/// asking the catalogue, a body element at 0 % wrecks the body at once (a
/// rival has no revive) and a wreck keeps its collider off rather than
/// gaining one. Colours 0 to 7 tint the body; any other index leaves it.
class Car2DSkinerModule : public Car2DSkinerModuleBase {
public:
    struct BodyNEW : NEWCar2DSkinerModule::BodyNEW {
        /// Damage state of the body sprite and every sprite of its hierarchy.
        void CheckBodyDetail(float rate);
        /// The health module's element report: a state above 0 %, else the wreck.
        void CheckBodyDetail(std::uint8_t index, float rate);
        void DestroyElement(engine::Object& object);
    };
    using EngineSkin = NEWCar2DSkinerModule::EngineSkin;
    using Tuning = NEWCar2DSkinerModule::Tuning;
    using Paints = NEWCar2DSkinerModule::Paints;
    using Absorses = NEWCar2DSkinerModule::Absorses;
    /// A rival has no launcher sprite: only the rockets' own look.
    struct Rocket {
        static void SetSprite(const std::string& RocketName, engine::SpriteRenderer* RocketSprite);
    };

    Wheels WheelSkin;
    Turbo TurboSkin;
    Rendering Render;
    BodyNEW BodySkin;
    EngineSkin engineSkin;
    Tuning TuningSkin;
    Paints PaintsSkin;
    Absorses AbsorsesSkin;
    Rocket RocketSkin;

    /// Body, wheels, turbo, engine and absorbers; the rams when given, the
    /// decal unless -1, the colour unless -1.
    void Init(int BodyType, int WheelsType, int TurboType, int EngineType, int AbsorsType,
              const std::optional<std::vector<int>>& TuningType, int PaintType, int color);
};

}  // namespace grumbold
