/*
 * Keeps a launcher supplied with items made in advance: they wait switched off in the store, and a
 * launch takes the first one that is off. SetValues has to come before Init or InitAI, because
 * filling the store reads the gauge's maximum and the item figures. Init then starts the aim
 * report and InitAI the rival's firing loop; both cars shoot through Fire, which runs the salvo
 * and the pause as separate routines. Targets are held by handle, so one that is destroyed drops
 * out of the choice by itself.
 */
#include "vehicles/modules/Car2DWeaponModuleBase.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceSettings.h"
#include "vehicles/interfaces/IItemBase.h"
#include "vehicles/modules/NearestTarget.h"

#include <cmath>

namespace grumbold {

// -- the aim-marker report --

Car2DWeaponModuleBase::TargetDelegate& Car2DWeaponModuleBase::TargetEvent() {
    // One event is shared by all launchers and built on the first call, so it exists however early
    // someone subscribes.
    static TargetDelegate event;
    return event;
}

// The caller must keep the returned object: if it is dropped, its destructor ends the subscription
// at once.
Car2DWeaponModuleBase::TargetSubscription Car2DWeaponModuleBase::SubscribeTarget(
    std::function<void(engine::Vec2)> callback) {
    return TargetSubscription(TargetEvent().Add(std::move(callback)));
}

Car2DWeaponModuleBase::TargetSubscription& Car2DWeaponModuleBase::TargetSubscription::operator=(
    TargetSubscription&& o) noexcept {
    // Without this test a self-assignment would remove its own subscription. Zeroing the other id
    // leaves one owner, so Remove runs once per subscription.
    if (this != &o) {
        Reset();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void Car2DWeaponModuleBase::TargetSubscription::Reset() {
    if (id_ != 0) TargetEvent().Remove(id_);
    id_ = 0;
}

// -- set-up --

void Car2DWeaponModuleBase::SetValues(const WeaponValues& v) {
    barrel_.MaxValue = v.MaxValue;
    barrel_.Value = v.Value;
    StartPower = v.StartPower;
    PauseTime = v.PauseTime;
    FlyTime = v.FlyTime;
    AngularSpeed = v.AngularSpeed;
    Speed = v.Speed;
    SpriteName = v.SpriteName;
    dmg = v.dmg;
    RocketNum = v.RocketNum;
}

void Car2DWeaponModuleBase::Init(engine::Object& _body, RocketSkinAction action) {
    Body = &_body;
    ChangeSkin = std::move(action);
    AddItemToStorage(0);
    // Set before the routine starts, since LabelIEnum loops only while this is true.
    Inited = true;
    StartCourotine(LabelIEnum());
}

void Car2DWeaponModuleBase::InitAI(engine::Object& _body, int rocketType, float radius, engine::Object* _car,
                                   RocketSkinAction action) {
    // Returning here leaves Inited false, so Fire and Increase do nothing for an unarmed rival and
    // no AI routine runs.
    if (rocketType < 0) {
        barrel_.Value = 0;
        return;
    }
    Radius = radius;
    Body = &_body;
    ChangeSkin = std::move(action);
    AddItemToStorage(0);
    if (_car) Targets.emplace_back(_car);
    MainCar = _car;
    isAI = true;
    barrel_.Start();
    Inited = true;
    StartCourotine(AI());
}

void Car2DWeaponModuleBase::ReportMissingItem(const std::string& why) {
    // Set ahead of the body check, so that LaunchOne knows about the missing items even when
    // nothing can be logged.
    noItems_ = true;
    auto* body = Body.Get();
    if (!body) return;
    // Once per run: every car of every race would say the same.
    if (RaceSettings::Of(body->world()).FirstReport("weapon item " + Whizbang))
        engine::Log::Warning("weapon: " + why + "; salvos are fired with nothing to show");
}

IItemBase* Car2DWeaponModuleBase::Item(const engine::Handle<engine::Component>& h) {
    // The cast goes sideways from Component to the interface; an empty handle gives null, so
    // callers test just one result.
    return dynamic_cast<IItemBase*>(h.Get());
}

void Car2DWeaponModuleBase::AddItemToStorage(int _count) {
    auto* body = Body.Get();
    if (!body) return;
    auto& world = body->world();
    if (Whizbang.empty() || !world.templates().Has(Whizbang)) {
        ReportMissingItem("the item template \"" + Whizbang + "\" is not in the game yet");
        return;
    }
    // The store stands apart from the car, so that rockets in flight are not
    // hidden or parked with the car that fired them.
    engine::Object* storage = world.CreateObject("Storage");
    // A count of 0 or less means one item per unit of the gauge's maximum. The loop compares as
    // float, so a maximum of 4.5 makes 5 items.
    const float n = _count > 0 ? static_cast<float>(_count) : barrel_.MaxValue;
    for (int i = 0; static_cast<float>(i) < n; ++i) {
        engine::Object* copy = world.templates().Instantiate(Whizbang, {}, 0, storage);
        if (!copy) break;
        copy->SetActive(false);  // a stored item is free while it is switched off
        IItemBase* item = nullptr;
        for (const auto& c : copy->components()) {
            if ((item = dynamic_cast<IItemBase*>(c.get()))) {
                Storage.emplace_back(c.get());
                break;
            }
        }
        if (!item) {
            // A copy without an item could never be launched, so it is removed and the filling
            // ends; further copies of the template would be no different.
            world.Destroy(copy);
            ReportMissingItem("the template \"" + Whizbang + "\" holds no launchable item");
            return;
        }
        item->SetAngularSpeed(AngularSpeed);
        item->SetSpeed(Speed);
        item->SetFlyTime(FlyTime);
        item->Set_damage(dmg);
        if (ChangeSkin)
            ChangeSkin(SpriteName, copy->GetComponentInChildren<engine::SpriteRenderer>(true));
        else
            engine::Log::Warning("Cant change skin of rocket");
    }
}

void Car2DWeaponModuleBase::UpdateModuleValues() {
    for (const auto& h : Storage) {
        IItemBase* item = Item(h);
        if (!item) continue;
        item->Set_damage(dmg);
        if (ChangeSkin) ChangeSkin(SpriteName, h->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    }
}

// -- targets --

engine::Object* Car2DWeaponModuleBase::Target() {
    engine::Object* choice = NearestTarget(Targets, Body.Get());
    // The choice is also kept in newTarget, which is why AddTarget and RemoveTarget call this for
    // its effect alone.
    newTarget = choice;
    return choice;
}

void Car2DWeaponModuleBase::AddTarget(engine::Object* t) {
    if (t) Targets.emplace_back(t);
    Target();
}

void Car2DWeaponModuleBase::RemoveTarget(engine::Object* t) {
    // Clears every entry for this target, even if it was added twice, and sweeps out handles whose
    // object is gone.
    std::erase_if(Targets, [t](const engine::Handle<engine::Object>& h) { return h.Get() == t || !h.Get(); });
    Target();
}

// -- shots --

void Car2DWeaponModuleBase::Fire() {
    if (!Inited || !enabled_) return;
    if (canShoot) {
        fired = false;
        StartCourotine(FireIEnum());
        // Relies on the salvo routine having run up to its first wait inside StartCourotine, so
        // that `fired` already tells whether the first rocket left. If none did, neither the gauge
        // nor the pause is touched.
        if (fired) {
            barrel_.Use();
            StartCourotine(FirePause());
        }
    }
    Increase(0, false);
}

bool Car2DWeaponModuleBase::LaunchOne() {
    engine::Object* body = Body.Get();
    if (!body) return false;
    // With no items to show the launch still counts as made, so the gauge and the pause go on
    // working.
    if (noItems_) return true;
    for (const auto& h : Storage) {
        IItemBase* item = Item(h);
        if (!item || h->gameObject().activeSelf()) continue;
        const engine::Vec2 p = body->position() + engine::Vec2{0, kLaunchHeight};
        item->Go(p, Target(), isAI);
        if (StartPower > 0)
            if (auto* rb = h->gameObject().GetComponent<engine::Rigidbody>()) {
                auto& random = engine::Random::Shared();
                const engine::Vec2 spread{random.Range(-kKickSpread, kKickSpread),
                                          random.Range(-kKickSpread, kKickSpread)};
                // Multiplying by the mass gives light and heavy rockets the same acceleration.
                // With a spread of (3, -4), StartPower 10 and mass 2 the force is (60, -60).
                rb->AddForce((engine::Vec2{0, 1} + spread) * StartPower * rb->mass());
            }
        return true;
    }
    // Reached when every stored item is still in use; the salvo goes on and may find a free one at
    // its next step.
    return false;
}

engine::Routine Car2DWeaponModuleBase::FireIEnum() {
    if (barrel_.Value <= 0) co_return;
    int launched = 0;
    // RocketNum is a float, so 2.5 gives three launches, at about 0, 0.2 and 0.4 s. The wait also
    // follows the last one, so the trace comes at about 0.6 s.
    for (int k = 0; static_cast<float>(k) < RocketNum; ++k) {
        fired = false;
        if (LaunchOne()) {
            fired = true;
            ++launched;
        }
        co_await engine::WaitSeconds(kSalvoGap);
    }
    if (launched > 0)
        if (auto* body = Body.Get()) engine::Trace::Emit("fire", body->name() + " " + std::to_string(launched));
}

engine::Routine Car2DWeaponModuleBase::FirePause() {
    // Fire starts this right after the first launch, so the pause counts from there and not from
    // the salvo's end. A PauseTime of 0 allows the next shot at once.
    canShoot = false;
    float t = PauseTime;
    while (t > 0) {
        auto* world = engine::World::Current();
        t -= world ? static_cast<float>(world->time().deltaTime) : 0.0f;
        co_await engine::NextFrame();
    }
    canShoot = true;
}

void Car2DWeaponModuleBase::Increase(float num, bool ignoreDisabled) {
    // The gauge is asked for four times the given amount: 5 becomes 20. ignoreDisabled gets past
    // the switch but not past a missing Init.
    if (Inited && (enabled_ || ignoreDisabled)) barrel_.Increase(num * 4);
}

// -- reports and the rival's rule --

engine::Routine Car2DWeaponModuleBase::LabelIEnum() {
    while (Inited) {
        if (!enabled_) {
            // Waiting here is what lets the frame go on; a bare `continue` would spin forever.
            co_await engine::NextFrame();
            continue;
        }
        auto& event = TargetEvent();
        if (event.HasSubscribers()) {
            engine::Object* target = Target();
            engine::Camera* camera = target ? engine::Camera::main(target->world()) : nullptr;
            if (target && camera && barrel_.Value > 0)
                event.Invoke(camera->WorldToScreenPoint(target->position()));
            else
                event.Invoke({0, 0});
        }
        co_await engine::EndOfFrame();
    }
}

bool Car2DWeaponModuleBase::RivalMayFire() {
    engine::Object* body = Body.Get();
    engine::Object* car = MainCar.Get();
    // A whole unit must be in the gauge, while FireIEnum itself accepts anything above 0.
    if (!body || !car || !enabled_ || barrel_.Value < 1) return false;
    // With Radius 30 and the player's car at x = 20 on the same height, a rival at x = 0 may fire,
    // one at x = 25 may not because it is in front.
    return (car->position() - body->position()).Length() <= Radius && body->position().x < car->position().x;
}

engine::Routine Car2DWeaponModuleBase::AI() {
    while (Body.Get()) {
        // Asked on every frame; canShoot inside Fire is what keeps the shots apart.
        if (RivalMayFire()) Fire();
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
