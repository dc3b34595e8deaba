#pragma once
#include "vehicles/skin/NEWCar2DSkinerModuleBase.h"

#include <optional>
#include <vector>

namespace grumbold {

/// The player car's looks: body level, colour and damage states, wheels,
/// turbo, engine, shock absorbers, launcher, rams and decal, all by sprite
/// name. A component added at run time has no sprites, and then every
/// operation does nothing.
class NEWCar2DSkinerModule : public NEWCar2DSkinerModuleBase {
public:
    struct BodyNEW {
        SpriteRef BodySprites;  ///< one sprite, despite the name
        void SetSprite(int bodytipe);
        void SetBodyColor(int _color);
        /// Damage state of every sprite of the body's hierarchy.
        void CheckBodyDetail(float rate);
        /// The health module's element report: a state above 0 %, a wreck at 0 %.
        void CheckBodyDetail(std::uint8_t index, float rate);
        void DestroyElement(engine::Object& object);
        static std::uint8_t GetDegreeDamage(float p);
    };
    struct EngineSkin {
        std::vector<SpriteRef> EngineSprites;
        void SetSprite(int EngineType);
    };
    struct Tuning {
        std::vector<SpriteRef> TuningSprites;
        void SetSprite(const std::vector<int>& Tuningtipe);
        void CheckBodyDetail(std::uint8_t slot, std::uint8_t level);
    };
    struct Paints {
        SpriteRef PaintsSprites;
        void SetSprite(int Paintstipe, int bodytype);
    };
    struct Absorses {
        SpriteRef AbsorsesSprites;
        void SetSprite(int Absorsestype);
    };
    struct Rocket {
        SpriteRef WeaponSprite;
        void SetSpriteWeapon(int RocketType);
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

    /// Applies every part: body, wheels, turbo, engine, absorbers, weapon,
    /// rams (when given and the car has ram sprites), decal (unless -1), colour.
    void Init(int BodyType, int WheelsType, int TurboType, int EngineType, int AbsorsType,
              const std::optional<std::vector<int>>& TuningType, int PaintType, int color, int weapon);
};

}  // namespace grumbold
