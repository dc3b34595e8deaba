#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Handle.h"
#include "vehicles/gen2/Barrel.h"
#include "vehicles/gen2/NEWCar2DModuleBase.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace grumbold {

/// The second-generation launcher: it fires the rigid bodies its owner
/// hands it, one at a time or in volleys, each towards the target nearest
/// to the car, paying one unit of its ammunition gauge a shot or volley.
/// On a rival it watches the main car and says "AIShoot" in the error log
/// when the car comes within range ahead of it; it never fires by itself.
class NEWCar2DWeaponModuleBase : public NEWCar2DModuleBase {
public:
    static constexpr const char* kAIShootLine = "AIShoot";

    engine::Handle<engine::Object> Body;  ///< the muzzle
    float StartPower = 400;  ///< the push of a shot fired without a force
    float PauseTime = 1;     ///< not read by the module
    engine::Handle<Barrel> _barrel;
    std::function<void(engine::Object&)> ShootCallback;
    std::vector<engine::Handle<engine::Object>> Targets;
    engine::Handle<engine::Object> newTarget;
    float Radius = 0;  ///< the AI's range
    engine::Handle<engine::Object> MainCar;
    bool isAI = false;

    /// The ammunition gauge, added to the module's object on first use.
    Barrel& _Barrel() { return OwnGauge(_barrel); }
    /// The live target nearest to the module's own object (the earlier one
    /// on a tie), kept in newTarget; none when there is none.
    engine::Object* Target();

    /// A missing muzzle is refused with a log line: nothing is set.
    void Init(engine::Object* muzzle, std::function<void()> callback,
              std::function<void(engine::Object&)> shootCallback);
    /// A rival's launcher aimed at `mainCar` within `radius`; a negative
    /// rocket type only empties the gauge.
    void InitAI(engine::Object* muzzle, int rocketType, float radius, engine::Object* mainCar,
                std::function<void()> callback);
    void Increase(int _count) { _Barrel().Increase(_count); }
    void AddTarget(engine::Object* target);
    void RemoveTarget(engine::Object* target);

    /// A volley: the first item at once, the others `shotsPerSecond` apart
    /// in game time, each while the gauge holds some; one unit is paid when
    /// the first item left.
    void Fire(const std::vector<engine::Rigidbody*>& items, int shotsPerSecond, engine::Vec2 muzzle,
              engine::Vec2 direction, std::optional<float> force = {});
    /// One shot; one unit is paid when it left.
    void Fire(engine::Rigidbody* item, engine::Vec2 muzzle, engine::Vec2 direction, std::optional<float> force = {});
    /// Launches the item from `muzzle`, pushed by direction × force (StartPower
    /// without one), when the module is initialised and enabled and the gauge
    /// holds some. Returns whether it left.
    bool FireOnce(engine::Rigidbody* item, engine::Vec2 muzzle, engine::Vec2 direction,
                  std::optional<float> force = {});

    /// The AI's watch for one frame: the main car is within range ahead.
    bool MainCarInRange() const;

protected:
    void onModuleEnable() override { StartAI(); }
    void onModuleInited() override {}

private:
    void StartAI();
    engine::Routine Volley(std::vector<engine::Handle<engine::Rigidbody>> items, double gap, engine::Vec2 muzzle,
                           engine::Vec2 direction, std::optional<float> force);
    engine::Routine AI();

    engine::RoutineId ai_ = 0;
};

}  // namespace grumbold
