#pragma once
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "vehicles/Multicast.h"
#include "vehicles/interfaces/IWeaponModule.h"
#include "vehicles/modules/Barrel.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace grumbold {

class IItemBase;

/// A car's rocket launcher: a store of launchable items made from the item
/// template `Whizbang`, an ammunition gauge and a list of targets. A shot is
/// a salvo of `RocketNum` launches 0.2 s apart towards the nearest target,
/// using the gauge once, followed by a pause of `PauseTime`. On the player's
/// car it reports after every frame where its target is on the screen; on a
/// rival it fires at the player's car from behind, within `Radius`.
class Car2DWeaponModuleBase : public Car2DModuleBase, public IWeaponModule {
public:
    using TargetDelegate = Multicast<engine::Vec2>;

    /// Keeps a subscription to TargetEvent and ends it when it goes, so a
    /// subscriber that is destroyed is never called again.
    class TargetSubscription {
    public:
        TargetSubscription() = default;
        explicit TargetSubscription(int id) : id_(id) {}
        TargetSubscription(TargetSubscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
        TargetSubscription& operator=(TargetSubscription&& o) noexcept;
        TargetSubscription(const TargetSubscription&) = delete;
        TargetSubscription& operator=(const TargetSubscription&) = delete;
        ~TargetSubscription() { Reset(); }
        void Reset();
        bool Active() const { return id_ != 0; }

    private:
        int id_ = 0;
    };

    static constexpr float kSalvoGap = 0.2f;
    /// The rocket leaves this far above the car's origin.
    static constexpr float kLaunchHeight = 2;
    static constexpr float kKickSpread = 10;

    /// The template of the launchable item.
    std::string Whizbang;
    float StartPower = 10;
    float PauseTime = 1;
    float FlyTime = 10;
    float AngularSpeed = 15;
    float Speed = 100;
    std::string SpriteName = "game_rocket1";
    float dmg = 50;
    float RocketNum = 1;
    /// The items, by the component that is their IItemBase.
    std::vector<engine::Handle<engine::Component>> Storage;
    std::vector<engine::Handle<engine::Object>> Targets;
    engine::Handle<engine::Object> Body;
    bool Inited = false;
    bool canShoot = true;
    RocketSkinAction ChangeSkin;
    engine::Handle<engine::Object> newTarget;
    bool fired = false;
    float Radius = 0;
    engine::Handle<engine::Object> MainCar;
    bool isAI = false;

    /// The aim-marker report of every launcher: the target's screen point, or (0, 0) for none.
    static TargetDelegate& TargetEvent();
    static TargetSubscription SubscribeTarget(std::function<void(engine::Vec2)> callback);

    // -- IWeaponModule --
    void SetValues(const WeaponValues& values) override;
    void Init(engine::Object& _body, RocketSkinAction action) override;
    void UpdateModuleValues() override;
    void Fire() override;
    void Increase(float num, bool ignoreDisabled) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    Car2DModuleBase::Barrel& barrel() override { return barrel_; }

    /// A rival's launcher aimed at the player's car `_car`; with a negative
    /// type it stays unarmed with an empty gauge.
    void InitAI(engine::Object& _body, int rocketType, float radius, engine::Object* _car, RocketSkinAction action);
    void AddItemToStorage(int _count);
    /// The nearest live target to the launching car (the earlier on a tie), or none.
    engine::Object* Target();
    void AddTarget(engine::Object* t);
    void RemoveTarget(engine::Object* t);

    /// The rival's firing rule for one frame.
    bool RivalMayFire();
    /// The stored item behind a handle, if it still exists.
    static IItemBase* Item(const engine::Handle<engine::Component>& h);

    engine::Routine FireIEnum();
    engine::Routine FirePause();
    engine::Routine LabelIEnum();
    engine::Routine AI();

private:
    void ReportMissingItem(const std::string& why);
    bool LaunchOne();

    bool enabled_ = false;
    Car2DModuleBase::Barrel barrel_;
    /// The item template is not in the game: salvos are made with nothing to show.
    bool noItems_ = false;
    int salvo_ = 0;
};

}  // namespace grumbold
