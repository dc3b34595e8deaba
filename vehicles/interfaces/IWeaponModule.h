#pragma once
#include "vehicles/modules/Barrel.h"

#include <functional>
#include <string>

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

/// The launcher's figures that a car's start values and upgrades set.
struct WeaponValues {
    float MaxValue = 0, Value = 0;  ///< the ammunition gauge
    float StartPower = 10, PauseTime = 1;
    float FlyTime = 10, AngularSpeed = 15, Speed = 100;
    std::string SpriteName = "game_rocket1";
    float dmg = 50;
    float RocketNum = 1;
};

/// Sets a rocket's sprite by name (the car's skin supplies it).
using RocketSkinAction = std::function<void(const std::string&, engine::SpriteRenderer*)>;

/// What the player's car needs of its rocket launcher; the launcher itself
/// plugs in here (a car without one simply has no rockets).
class IWeaponModule {
public:
    virtual ~IWeaponModule() = default;
    virtual void SetValues(const WeaponValues& values) = 0;
    virtual void Init(engine::Object& body, RocketSkinAction action) = 0;
    /// Re-applies damage and sprite to the rockets in store.
    virtual void UpdateModuleValues() = 0;
    virtual void Fire() = 0;
    /// Adds num rockets' worth (4 % of the gauge each); counted only while
    /// enabled unless ignoreDisabled (rockets that come without a pickup).
    virtual void Increase(float num, bool ignoreDisabled) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual Car2DModuleBase::Barrel& barrel() = 0;
};

}  // namespace grumbold
