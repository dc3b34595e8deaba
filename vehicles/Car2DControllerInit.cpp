// Assembly of the player's car from its template, start values, upgrade
// tables and the player's upgrade levels.
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/CarDataFiles.h"
#include "vehicles/CarParts.h"
#include "vehicles/WheelComponent.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <string>

namespace grumbold {

using SerializableClasses::CarData;
using SerializableClasses::CarsValues;

// Everything CheckAssembly has read and verified, so the later steps need not load or test it
// again. It lives only as long as the Init call, which is why plain pointers are enough.
struct Car2DController::AssemblyPlan {
    int car = 0;
    CarsValues::StartData start;
    CarData table;
    ProgressManager::CarUpgrades upgrades;
    bool upgraded = false;  ///< the skin and the upgrades apply (not cars 2 and 3, not the ghost)
    bool tournament = false;
    engine::Rigidbody* root = nullptr;
    std::vector<engine::Rigidbody*> wheels;
};

int Car2DController::CarNumber() const { return ProgressManager::instance().game().activeCar; }

namespace {

/// The upgrade level must have an entry in its table (level 0 needs none).
bool LevelFits(int level, std::size_t tableSize) { return level <= 0 || static_cast<std::size_t>(level) <= tableSize; }

}  // namespace

// Stops at the first failed check and returns false. No start value or upgrade is applied here;
// Init does that only after the whole list has passed.
bool Car2DController::CheckAssembly(AssemblyPlan& plan) {
    const std::string who = "Car2DController: \"" + gameObject().name() + "\" ";
    auto refuse = [&](const std::string& why) {
        engine::Log::Error(who + "is not assembled: " + why);
        return false;
    };
    // A second assembly would subscribe to the wheels and to health again and add the ram bonuses
    // twice.
    if (built_) return refuse("it is assembled already");

    auto& progress = ProgressManager::instance();
    plan.car = CarNumber();
    if (plan.car < 0 || plan.car >= ProgressManager::Game::kCarCount)
        return refuse("there is no car " + std::to_string(plan.car));
    plan.tournament = progress.levels().isTurnire;
    plan.upgraded = plan.car != 2 && plan.car != 3 && gameObject().name() != "Ghost";
    plan.upgrades = progress.Car();

    plan.root = GetComponent<engine::Rigidbody>();
    if (!plan.root) return refuse("the car's root has no rigid body");
    plan.wheels = WheelsRigitbodies();
    if (plan.wheels.size() < 2)
        return refuse("a car needs two wheels (circle colliders on bodies of their own), it has " +
                      std::to_string(plan.wheels.size()));
    // Init uses each wheel's relay without testing it, so a wheel lacking one must be refused
    // here.
    for (auto* wheel : plan.wheels)
        if (!wheel->gameObject().GetComponent<WheelComponent>())
            return refuse("the wheel \"" + wheel->gameObject().name() + "\" has no WheelComponent");
    if (!SkinerModule().BodySkin.BodySprites.Get()) return refuse("its skin has no body sprite");

    // A tournament replaces only the start values: car 1 then reads "CarStartValue_4" but still
    // "CarSettings1".
    const std::string startName = "CarStartValue_" + std::to_string(plan.tournament ? 4 : plan.car);
    // A missing or unreadable data file has its own line, which says the car
    // cannot be built: the refusal is said only when that line was not.
    auto refuseFor = [&](const std::string& file, const std::string& why) {
        engine::Log::WriteOnceARun(engine::LogLevel::Error, Config::DataFileSubject(file), who + "is not assembled: " + why);
        return false;
    };
    auto start = LoadRequiredDataFile<CarsValues::StartData>(startName);
    if (!start) return refuseFor(startName, "its start values \"" + startName + "\" are missing or unreadable");
    plan.start = std::move(*start);
    const auto& s = plan.start._suspansion;
    if (s.BodyMass <= 0 || s.WheelMass <= 0 || s.SpringMass <= 0)
        return refuse("\"" + startName + "\" gives a mass of 0 or less");
    if (plan.start._health.BaseValue <= 0) return refuse("\"" + startName + "\" gives a health of 0 or less");

    const std::string tableName = "CarSettings" + std::to_string(plan.car);
    auto table = LoadRequiredDataFile<CarData>(tableName);
    if (!table) return refuseFor(tableName, "its upgrade table \"" + tableName + "\" is missing or unreadable");
    plan.table = std::move(*table);

    // Only an upgraded car reaches UpdateCarSettings, so for the others a saved level past its
    // table is no reason to refuse.
    if (plan.upgraded) {
        const auto& u = plan.upgrades;
        const auto& t = plan.table;
        struct Row {
            const char* part;
            int level;
            std::size_t size;
        };
        const Row rows[] = {
            {"armour", u.armorActLev, t.Health.size()},     {"wheels", u.activeWheel, t.Wheels.size()},
            {"turbo", u.nitroActLev, t.Turbo.size()},       {"engine", u.engineActLev, t.Engine.size()},
            {"absorbers", u.activeAbsorber, t.Suspansion.size()}, {"rockets", u.activeWeapon, t.Rockets.size()},
        };
        // Levels count from 1: with three entries, level 3 reads index 2 and passes, while level 4
        // is refused.
        for (const auto& row : rows)
            if (!LevelFits(row.level, row.size))
                return refuse(std::string(row.part) + " level " + std::to_string(row.level) + " is past the " +
                              std::to_string(row.size) + " entries of \"" + tableName + "\"");
        // A rocket entry can be present but empty, which the size check does not catch, and
        // UpdateCarSettings dereferences it.
        if (u.activeWeapon >= 1 && !t.Rockets[u.activeWeapon - 1])
            return refuse("rockets level " + std::to_string(u.activeWeapon) + " has no entry in \"" + tableName + "\"");
        // Rams work differently from the other parts: j picks the table entry, and a value of 1 or
        // more only says that ram is fitted. A short table therefore matters only for fitted rams.
        for (std::size_t j = 0; j < u.ramSkiner.size(); ++j)
            if (u.ramSkiner[j] >= 1 && j >= t.Ram.size())
                return refuse("ram " + std::to_string(j) + " has no entry in \"" + tableName + "\"");
    }
    return true;
}

// Writes the car's base values into the modules. It runs before the modules are initialised and
// before UpdateCarSettings, which replaces or adds to what is set here.
void Car2DController::CarSettings(const AssemblyPlan& plan) {
    const auto& v = plan.start;
    HealthModule->MaxValue = v._health.BaseValue;
    // The car starts with full health, whereas the turbo barrel and the rockets have a starting
    // amount of their own beside their maximum.
    HealthModule->Value = v._health.BaseValue;
    EngineModule->MaxSpeed = v._engine.MaxSpeed;
    EngineModule->Torque = v._engine.Torque;
    SuspensionModule->SetStartValues(v._suspansion);
    TurboModule->Power = v._turbo.Power;
    TurboModule->Angle = v._turbo.Angle;
    TurboModule->barrel.MaxValue = v._turbo.MaxValue;
    TurboModule->barrel.Value = v._turbo.Value;
    TurboModule->barrel.UsageValue = v._turbo.UsageValue;
    TurboModule->barrel.RestoreTime = v._turbo.RestoreTime;
    {
        WeaponValues w;
        w.MaxValue = v._rockets.MaxValue;
        w.Value = v._rockets.Value;
        w.StartPower = v._rockets.StartPower;
        w.PauseTime = v._rockets.PauseTime;
        w.FlyTime = v._rockets._Rocket.FlyTime;
        w.AngularSpeed = v._rockets._Rocket.AngularSpeed;
        w.Speed = v._rockets._Rocket.Speed;
        w.RocketNum = v._rockets._Rocket.number;
        w.SpriteName = v._rockets._Rocket.spriteName;
        w.dmg = v._rockets._Rocket.dmg;
        WeaponModule->SetValues(w);
    }
    RamDamageBase = v.ramDefaultDamage;
}

// Lays the upgrades over the base values. Level n reads entry n - 1 and level 0 keeps the start
// value. The indexing is unchecked and relies on CheckAssembly having passed the same plan.
void Car2DController::UpdateCarSettings(const AssemblyPlan& plan) {
    const auto& u = plan.upgrades;
    const auto& t = plan.table;
    if (u.armorActLev >= 1) HealthModule->UpdateModuleValue(t.Health[u.armorActLev - 1]);
    if (u.activeWheel >= 1) SuspensionModule->SetFrictionCoeficient(t.Wheels[u.activeWheel - 1], 0.5f);
    if (u.nitroActLev >= 1) TurboModule->UpdateModuleValue(t.Turbo[u.nitroActLev - 1]);
    if (u.engineActLev >= 1) EngineModule->MaxSpeed = t.Engine[u.engineActLev - 1];
    if (u.activeAbsorber >= 1) {
        SuspensionModule->MaxFriquency = t.Suspansion[u.activeAbsorber - 1];
        // The new frequency is only stored by the line above; this call follows it, on a
        // suspension that Init has already given its bodies.
        SuspensionModule->UpdateSettings();
    }
    for (std::size_t j = 0; j < u.ramSkiner.size(); ++j)
        if (u.ramSkiner[j] >= 1) RamDamageCoef += t.Ram[j];
    if (u.activeWeapon >= 1) {
        const auto& rocket = *t.Rockets[u.activeWeapon - 1];
        WeaponModule->SpriteName = rocket.spriteName;
        WeaponModule->RocketNum = rocket.number;
        WeaponModule->dmg = rocket.dmg;
        WeaponModule->UpdateModuleValues();
    }
}

// The order matters: check, base values, module setup, upgrades, then the wheel records, which
// copy the friction as it stands by then. A refused plan returns before any of these steps.
bool Car2DController::Init() {
    AssemblyPlan plan;
    if (!CheckAssembly(plan)) return false;

    // From here on UpdateKeys drives the car forward by itself every frame.
    UseKeyBoard = false;
    CarSettings(plan);
    SuspensionModule->Init(plan.root, plan.wheels);

    auto& progress = ProgressManager::instance();
    {
        const auto& lv = progress.levels();
        // Pack 1, level 5 and car 0 give "1_5_0", so each car has its own record on each level.
        const std::string record = std::to_string(lv.activePack) + "_" + std::to_string(lv.activeLevel) + "_" +
                                   std::to_string(plan.car);
        GhostCarLook look;
        const auto& u = plan.upgrades;
        look.engineActLev = u.engineActLev;
        look.nitroActLev = u.nitroActLev;
        look.armorActLev = u.armorActLev;
        look.activeWheel = u.activeWheel;
        look.activeAbsorber = u.activeAbsorber;
        // Bounded by both arrays, so a difference in length leaves the remaining rams of the look
        // at their defaults.
        for (std::size_t j = 0; j < look.ramSkiner.size() && j < u.ramSkiner.size(); ++j) look.ramSkiner[j] = u.ramSkiner[j];
        look.activeDecal = u.activeDecal;
        look.activeColor = u.activeColor;
        GhostModule->Init(WheelsTransforms(), gameObject(), record, look);
    }

    EngineModule->Init(plan.wheels);

    // The health callback keeps a handle, not a reference, so a call that comes after the skin is
    // gone does nothing.
    engine::Handle<NEWCar2DSkinerModule> skin = &SkinerModule();
    HealthModule->Init(
        [skin](std::uint8_t index, float rate) {
            if (auto* s = skin.Get()) s->BodySkin.CheckBodyDetail(index, rate);
        },
        BodyObjects(), 3);
    deathSubscription_ = HealthModule->OnDieEvent.Add([this] { Death(); });

    TurboModule->carBody = plan.root;
    TurboModule->flameTemplate = plan.car == 3 && !plan.tournament ? "dragonturbo" : "playrturbo";
    TurboModule->Init(BodyRegitBodyes());

    WeaponModule->Init(gameObject(), [](const std::string& name, engine::SpriteRenderer* sprite) {
        NEWCar2DSkinerModule::Rocket::SetSprite(name, sprite);
    });

    if (plan.upgraded) {
        const auto& u = plan.upgrades;
        skin->Init(u.armorActLev, u.activeWheel, u.nitroActLev, u.engineActLev, u.activeAbsorber, u.ramSkiner,
                   u.activeDecal, -1, u.activeWeapon);
        // The chosen body colour is applied to car 0 alone.
        if (plan.car == 0) skin->BodySkin.SetBodyColor(u.activeColor);
        UpdateCarSettings(plan);
    }

    // Subscribed after the upgrades, so a change of health made by the armour does not reach the
    // smoke or the bar during assembly.
    smokeSubscription_ = HealthModule->OnHealthChangeEvent.Add([this] {
        CheckSmoke();
        ChangeLabelValue();
    });
    InitSmoke();
    FindTurbo();

    Wheels.clear();
    for (std::size_t i = 0; i < plan.wheels.size(); ++i) {
        auto* body = plan.wheels[i];
        Wheel record;
        record._wheel = body;
        // MaxFriction is the full grip that SpeedCalculate scales down each frame, so it has to be
        // read before the first Update. A wheel without a circle collider keeps 0 and no material.
        if (auto* circle = body->gameObject().GetComponent<engine::CircleCollider>()) {
            record.material = circle->sharedMaterial();
            record.MaxFriction = circle->friction();
        }
        Wheels.push_back(record);
        auto* relay = body->gameObject().GetComponent<WheelComponent>();
        int id = relay->WheelCollisEvent.Add(
            [this, i](const engine::Collision& c, bool wheel) { if (i < Wheels.size()) Wheels[i].SetPoint(c, wheel); });
        wheelSubscriptions_.push_back({relay, id});
    }

    if (engine::Object* pilot = Player()) pilot->SetActive(false);
    // Taken over once, so a later change of the setting does not by itself reach a car already
    // built.
    isTilt = progress.settings().isTilt;
    WriteHudGauges();
    // Read after UpdateCarSettings, so it includes the armour upgrade.
    maxHp = HealthModule->MaxValue;
    // Set near the end because it lets HealthLabel make the bar and Update gather the bodies, both
    // of which need the finished car.
    built_ = true;
    // Outside a race nobody switches the car on: it drives at once.
    if (!RaceManager::instance()) Enabled(true);
    return true;
}

void Car2DController::InitSmoke() {
    // The stored body doubles as the mark that this has run, so a second call adds no second
    // smoke. If the template is missing, particle stays null and CheckSmoke goes on without it.
    if (rigidbody.Get()) return;
    rigidbody = GetComponent<engine::Rigidbody>();
    engine::Object* smoke = world().templates().Instantiate("smoke_03");
    if (!smoke) return;
    smoke->SetParent(&gameObject(), false);
    smoke->SetLocalPosition({1.4f, 0.4f});
    auto* ps = smoke->GetComponentInChildren<engine::ParticleSystem>(true);
    if (ps) {
        ps->SetSortingLayerName("Particles");
        // Kept apart because CheckSmoke overwrites rateOverTime; scaling the current rate instead
        // would compound with every call.
        smokeBaseRate_ = ps->rateOverTime;
    }
    particle = ps;
    smoke->SetActive(false);  // shown once the car is badly hurt
}

void Car2DController::FindTurbo() {
    // Passed on to be changed by the search: if it comes back false the car is still built, with a
    // warning in the log.
    bool hasRearWheel = true;
    engine::Object* exhaust = CarParts::FindOrMakeExhaust(gameObject(), hasRearWheel);
    // Without a rear wheel the flame comes from the car's own origin.
    if (!hasRearWheel)
        engine::Log::Warning("Car2DController: \"" + gameObject().name() +
                             "\" has no \"RearWheel\"; its exhaust sits at the car's origin");
    TurboModule->TurboTransform = exhaust;
}

}  // namespace grumbold
