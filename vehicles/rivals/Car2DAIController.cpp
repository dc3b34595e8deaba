/*
 * Assembles a rival from the parts of its object and applies its per-frame rules. Init checks the
 * parts, sets up the modules and records the wheels; it has to succeed before Difficuld has any
 * effect. Enabled switches the modules together and is separate from the component's own enabled
 * flag. On each frame Update places the health bar, adapts top speed and grip to the player's
 * position, and then caps the speed of all the car's bodies.
 */
#include "vehicles/rivals/Car2DAIController.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "vehicles/Car2DController.h"
#include "vehicles/CarParts.h"
#include "vehicles/effects/CarEffects.h"

#include <cmath>

namespace grumbold {

// -- the wheel record --

float Car2DAIController::Wheel::AngularVel() const {
    auto* w = _wheel.Get();
    return w ? std::fabs(w->angularVelocity()) : 0.0f;
}

engine::SpriteRenderer* Car2DAIController::Wheel::WheelSprite() {
    // The found sprite is kept by handle, so it is searched for again only if there is none or it
    // has gone.
    if (auto* s = _sprite.Get()) return s;
    if (auto* w = _wheel.Get()) _sprite = w->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    return _sprite.Get();
}

// -- the turbo's flame --

void Car2DAIController::Car2DTurboModule::UsePowerImmediately() {
    // The power is used first; the flame is only for show, so a missing exhaust point does not
    // stop the turbo.
    Car2DPowerModuleBase::UsePowerImmediately();
    auto* exhaust = TurboTransform.Get();
    if (!exhaust) return;
    auto& random = engine::Random::Shared();
    engine::Vec2 at = exhaust->position() + engine::Vec2{random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)};
    if (engine::Object* flame = CarEffects::Scrap(turboScrap, at, exhaust->rotation(), 1, 0.1f, false, 0))
        flame->SetRotation(exhaust->rotation());
}

// -- construction and assembly --

Car2DAIController::Car2DAIController()
    : EngineModule(std::make_unique<Car2DEngineModuleBase>()),
      SuspensionModule(std::make_unique<Car2DSuspensionModuleBase>()),
      HealthModule(std::make_unique<Car2DHealthModuleBase>()),
      Turbo(std::make_unique<Car2DTurboModule>()),
      WeaponModule(std::make_unique<Car2DWeaponModuleBase>()) {
    EngineModule->Difficult = 1;
}

Car2DAIController::~Car2DAIController() = default;

// Looks at everything before Init changes anything, so a refused car is not left half set up.
bool Car2DAIController::CheckAssembly() const {
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("Car2DAIController: \"" + gameObject().name() + "\" is refused: " + why);
        return false;
    };
    if (built_) return refuse("it is assembled already");
    if (!GetComponent<engine::Rigidbody>()) return refuse("the car's root has no rigid body");
    std::size_t wheels = WheelsTransforms().size();
    // The activation sets a rival down on the ground under two wheels.
    if (wheels < 2)
        return refuse("a rival needs two wheels (circle colliders on bodies of their own), it has " +
                      std::to_string(wheels));
    if (!SkinerModule.BodySkin.BodySprites.Get()) return refuse("its skin has no body sprite");
    return true;
}

bool Car2DAIController::Init() {
    if (!CheckAssembly()) {
        // A second Init is refused as well, but the car that is already assembled must keep
        // running, so only an unbuilt one is switched off.
        if (!built_) {
            SetEnabled(false);
            gameObject().SetActive(false);
        }
        return false;
    }
    auto* root = GetComponent<engine::Rigidbody>();
    SkinerModule.Init(0, 0, 0, 0, 0, std::nullopt, -1, -1);
    std::vector<engine::Rigidbody*> wheels = WheelsRigitbodies();
    SuspensionModule->InitAI(root, wheels, 1);
    EngineModule->InitAI(wheels, 1);
    // Taken after InitAI has set the engine up; SpeedRule works out each frame's top speed from
    // this fixed figure.
    basicSpeed = EngineModule->MaxSpeed;

    // The callbacks hold a handle, so one that is called after the rival is gone finds nothing and
    // returns.
    engine::Handle<Car2DAIController> self = this;
    HealthModule->Init(
        [self](std::uint8_t index, float rate) {
            if (auto* c = self.Get()) c->SkinerModule.BodySkin.CheckBodyDetail(index, rate);
        },
        BodyObjects(), 1);
    HealthModule->OnDieEvent.Add([self] {
        if (auto* c = self.Get()) c->Death();
    });
    HealthModule->OnHealthChangeEvent.Add([self] {
        if (auto* c = self.Get()) c->ChangeLabelValue();
    });

    Turbo->InitAI(BodyRegitBodyes(), 1);
    // Type 0 is not negative, so the launcher is armed. If no player's car is known yet it gets no
    // target, and RivalMayFire stays false.
    WeaponModule->InitAI(gameObject(), 0, Radius, CarMain(), Car2DSkinerModule::Rocket::SetSprite);
    FindTurbo();

    Wheels.clear();
    for (auto* body : wheels) {
        Wheel record;
        record._wheel = body;
        if (auto* circle = body->gameObject().GetComponent<engine::CircleCollider>()) {
            record.material = circle->sharedMaterial();
            // This is the full grip that SpeedRule scales; reading it later would pick up a value
            // already scaled.
            record.MaxFriction = record.material ? record.material->friction() : circle->friction();
        }
        Wheels.push_back(record);
    }
    if (engine::Object* pilot = Player()) pilot->SetActive(false);
    built_ = true;
    // Outside a race no activation switches the rival on: it drives at once.
    if (!RaceManager::instance()) Enabled(true);
    return true;
}

void Car2DAIController::Difficuld(int Engine, int Susp, int Power) {
    if (!built_) return;
    EngineModule->ChangeDifficult(Engine);
    // These factors multiply the current figure, so a second call with 1 gives 1.21 times the
    // first value.
    if (Susp == 1) SuspensionModule->RotationAcceleration *= 1.1f;
    if (Susp == 2) SuspensionModule->RotationAcceleration *= 1.2f;
    Turbo->ChangeDifficult(Power);
    // Every element gets the whole new total, so the car's health becomes
    // the element count times it.
    auto& health = *HealthModule;
    // With a MaxValue of 100, Engine 2 makes it 106. This too adds up over repeated calls.
    health.MaxValue += 3.0f * static_cast<float>(Engine);
    health.Value = health.MaxValue;
    health.UpdateModuleValue(health.MaxValue);
}

// The component itself stays on, so Update still runs while the modules are off.
void Car2DAIController::Enabled(bool value) {
    _enabled = value;
    Turbo->Enabled = value;
    HealthModule->Enabled = value;
    EngineModule->Enabled = value;
    SuspensionModule->Enabled = value;
    WeaponModule->SetEnabled(value);
}

void Car2DAIController::ChangeHealth(float dmg) { HealthModule->ChangeHealth(dmg); }

// The damage is a percentage of MaxValue: 25 with a MaxValue of 80 takes 20 off. ChangeHealth
// takes a signed amount as it is.
void Car2DAIController::SetDamage(float damage) { ChangeHealth(-damage * HealthModule->MaxValue / 100.0f); }

bool Car2DAIController::OnMessage(std::string_view name, const std::any& argument) {
    if (name != "ChangeHealth") return false;
    // The argument must be exactly a float; with an int or a double the message still counts as
    // handled, but health does not change.
    if (const float* dmg = std::any_cast<float>(&argument)) ChangeHealth(*dmg);
    return true;
}

// -- lookups --

engine::Object* Car2DAIController::CarMain() {
    // The race may get its car after this rival is built, so the search is repeated until one is
    // found, and again if it goes.
    if (auto* car = _carMain.Get()) return car;
    if (auto* race = RaceManager::instance())
        if (auto* car = race->carController.Get()) _carMain = &car->gameObject();
    return _carMain.Get();
}

engine::Object* Car2DAIController::Player() {
    // The flag remembers the search and not the result, so a car without this child is searched
    // only once.
    if (!playerSearched_) {
        player = CarParts::DirectChild(gameObject(), "Player");
        playerSearched_ = true;
    }
    return player.Get();
}

std::vector<engine::Object*> Car2DAIController::WheelsTransforms() const { return CarParts::WheelObjects(gameObject()); }

std::vector<engine::Rigidbody*> Car2DAIController::WheelsRigitbodies() {
    if (!wheelsCollected_) {
        for (auto* o : WheelsTransforms()) wheelsrigitbodyes.emplace_back(o->GetComponent<engine::Rigidbody>());
        // An empty result is not kept, so a call made before the wheels exist does not fix the
        // list as empty.
        wheelsCollected_ = !wheelsrigitbodyes.empty();
    }
    std::vector<engine::Rigidbody*> out;
    for (auto& h : wheelsrigitbodyes)
        if (auto* b = h.Get()) out.push_back(b);
    return out;
}

std::vector<engine::Object*> Car2DAIController::BodyObjects() const {
    // Always two entries: the index tells which part is meant, so a missing part stays null and
    // does not shift the other.
    std::vector<engine::Object*> out(2, nullptr);
    if (auto* body = SkinerModule.BodySkin.BodySprites.Get()) out[0] = &body->gameObject();
    out[1] = CarParts::FirstPolygonObject(gameObject());
    return out;
}

std::vector<engine::Rigidbody*> Car2DAIController::BodyRegitBodyes() const { return CarParts::Bodies(gameObject()); }

void Car2DAIController::FindTurbo() {
    // Without a "RearWheel" a made exhaust point stays at the car's origin.
    bool hasRearWheel = true;
    Turbo->TurboTransform = CarParts::FindOrMakeExhaust(gameObject(), hasRearWheel);
}

// -- the frame --

void Car2DAIController::Update() {
    auto& time = world().time();
    if (time.timeScale == 0) return;
    if (auto* bar = HealthLabel()) {
        bar->SetPosition(gameObject().position() + yOffset);
        // The turn is reset on each frame, so the bar stays level while the car tilts.
        bar->SetRotation(0);
    }
    SpeedRule();

    // Collected once the car is assembled, so that its hubs are among them.
    if (!bodiesCollected_ && built_) {
        for (auto* rb : BodyRegitBodyes()) allBodies.emplace_back(rb);
        bodiesCollected_ = true;
    }
    auto* root = allBodies.empty() ? nullptr : allBodies[0].Get();
    if (!root) return;
    // Read before the cap, so it can be above maxVelocityX.
    currentVelocity = root->velocity();
    CarParts::CapSpeedX(allBodies, maxVelocityX);
}

void Car2DAIController::SpeedRule() {
    engine::Object* car = CarMain();
    if (!car) return;
    bool behind = gameObject().position().x < car->position().x;
    // Starts from basicSpeed each time; multiplying MaxSpeed itself would make the catch-up factor
    // pile up frame by frame.
    EngineModule->MaxSpeed = basicSpeed * (behind ? kCatchUpFactor : 1.0f);
    // Grip grows with the driven wheel's spin; a rival with no top speed
    // keeps its full grip instead of dividing by zero.
    float share = EngineModule->MaxSpeed > 0 ? EngineModule->Speed / EngineModule->MaxSpeed : 1.0f;
    for (auto& wheel : Wheels) {
        // A full grip of 0.8 at a Speed of 300 out of 1000 becomes 0.24.
        if (wheel.material) wheel.material->SetFriction(wheel.MaxFriction * share);
        float a = wheel.AngularVel();
        // A spin of 1199 gives type 0, 1200 gives 1 and 1900 gives 2; the type picks the wheel's
        // sprite.
        wheel.WheelSpeedType = a >= 1900 ? 2 : (a >= 1200 ? 1 : 0);
        Car2DSkinerModuleBase::Rendering::ChangeDefoultSprite(wheel.WheelSprite(), wheel.WheelSpeedType);
    }
}

}  // namespace grumbold
