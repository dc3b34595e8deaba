/*
 * Turns driving input into calls on the engine, suspension, turbo and weapon modules each frame,
 * and shows the result as grip, sprites, sounds and HUD gauges. Wheel collisions arrive through
 * Wheel::SetPoint, whose contact countdown both tames rotation and picks the engine sound. Update
 * must keep its order: UpdateKeys reads the countdowns and grace frames before SpeedCalculate
 * lowers them. The speed cap comes last and works on a body list gathered only once Init has
 * assembled the car. The controller owns its modules, while parts of the car are held by handles
 * that may stop resolving.
 */
#include "vehicles/Car2DController.h"

#include "core/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/hud/LabelPool.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/CarParts.h"
#include "vehicles/WheelComponent.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

// -- the wheel record --

float Car2DController::Wheel::AngularVel() const {
    // The sign is dropped, so a wheel spinning backwards reaches the fast sprites just as one
    // spinning forwards does.
    auto* w = _wheel.Get();
    return w ? std::fabs(w->angularVelocity()) : 0.0f;
}

// Only a hit on the "Ground" layer renews the countdown. Touching something else clears Point but
// leaves CollNum alone, so brushing an object does not end a ground contact that is still running.
void Car2DController::Wheel::SetPoint(const engine::Collision& collision, bool) {
    int ground = -1;
    if (collision.gameObject)
        if (auto* physics = engine::Physics::Of(collision.gameObject->world())) ground = physics->NameToLayer("Ground");
    // The two fallbacks differ (-1 and -2), so a missing layer and a missing collider can't match
    // each other and pass for ground.
    int layer = collision.collider ? collision.collider->layer() : -2;
    if (ground >= 0 && layer == ground) {
        Point = collision.contactCount > 0 ? collision.GetContact(0).point : engine::Vec2{};
        CollNum = 3;
    } else {
        Point = {};
    }
}

engine::SpriteRenderer* Car2DController::Wheel::WheelSprite() {
    if (auto* s = _sprite.Get()) return s;
    if (auto* w = _wheel.Get()) _sprite = w->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    return _sprite.Get();
}

// -- construction --

Car2DController::Car2DController()
    : EngineModule(std::make_unique<Car2DEngineModuleBase>()),
      SuspensionModule(std::make_unique<Car2DSuspensionModuleBase>()),
      HealthModule(std::make_unique<Car2DHealthModuleBase>()),
      TurboModule(std::make_unique<Car2DTurboModule>()),
      GhostModule(std::make_unique<Car2DGhostModuleBase>()),
      WeaponModule(std::make_unique<Car2DWeaponModuleBase>()) {
    EngineModule->Difficult = 1;
}

// Defined here because the header only declares Car2DTurboModule, and unique_ptr needs the
// complete type to delete it.
Car2DController::~Car2DController() = default;

void Car2DController::OnDestroy() {
    // The wheel callbacks capture this controller, so they must be removed before it goes. A relay
    // that is already gone took its subscription with it and is skipped.
    for (auto& s : wheelSubscriptions_)
        if (auto* relay = s.relay.Get()) relay->WheelCollisEvent.Remove(s.id);
    wheelSubscriptions_.clear();
}

// -- driving interface --

void Car2DController::Accelerate(float direction) { EngineModule->Move(direction); }

void Car2DController::Rotate(float direction) { SuspensionModule->Rotate(direction); }

void Car2DController::Turbo(bool Use) {
    TurboModule->UsePower(Use);
    // UpdateKeys repeats this call while turbo is held, so the sound stops on the first frame that
    // finds the barrel empty, without waiting for the key to be released.
    if (Use && TurboModule->barrel.Value > 0)
        Audio::Play("car_nitro");
    else
        Audio::Stop("car_nitro");
}

void Car2DController::Fire() {
    WeaponModule->Fire();
}

void Car2DController::Enabled(bool value) {
    _enabled = value;
    WeaponModule->SetEnabled(value);
    TurboModule->Enabled = value;
    HealthModule->Enabled = value;
    EngineModule->Enabled = value;
    SuspensionModule->Enabled = value;
}

// -- the car's parts --

NEWCar2DSkinerModule& Car2DController::SkinerModule() {
    // Callers get a reference and need no null check: a car without a skin component is given one.
    // Init still refuses a car whose skin has no body sprite.
    if (auto* s = _skinerModule.Get()) return *s;
    auto* skin = GetComponent<NEWCar2DSkinerModule>();
    if (!skin) skin = gameObject().AddComponent<NEWCar2DSkinerModule>();
    _skinerModule = skin;
    return *skin;
}

std::vector<engine::Rigidbody*> Car2DController::WheelsRigitbodies() {
    if (!wheelsCollected_) {
        for (auto* wheel : CarParts::WheelObjects(gameObject()))
            wheelsrigitbodyes.emplace_back(wheel->GetComponent<engine::Rigidbody>());
        // An empty result is not remembered, so a call made before the wheels exist does not block
        // a later one.
        wheelsCollected_ = !wheelsrigitbodyes.empty();
    }
    std::vector<engine::Rigidbody*> out;
    for (auto& h : wheelsrigitbodyes)
        if (auto* b = h.Get()) out.push_back(b);
    return out;
}

std::vector<engine::Object*> Car2DController::WheelsTransforms() const { return CarParts::WheelObjects(gameObject()); }

std::vector<engine::Rigidbody*> Car2DController::BodyRegitBodyes() const { return CarParts::Bodies(gameObject()); }

std::vector<engine::Object*> Car2DController::BodyObjects() {
    // The places are fixed: the body sprite's object first, the first polygon object second.
    // Either may be null, so the size says nothing about what was found.
    std::vector<engine::Object*> out(2, nullptr);
    if (auto* body = SkinerModule().BodySkin.BodySprites.Get()) out[0] = &body->gameObject();
    out[1] = CarParts::FirstPolygonObject(gameObject());
    return out;
}

engine::Object* Car2DController::Player() {
    // The search runs once and a miss is remembered too, so a "Player" child added after the first
    // call is not found.
    if (!playerSearched_) {
        player = CarParts::DirectChild(gameObject(), "Player");
        playerSearched_ = true;
    }
    return player.Get();
}

// -- the frame --

void Car2DController::Update() {
    auto& time = world().time();
    // While time stands still nothing below may run, or the contact countdowns, which count frames
    // and not seconds, would run out during a pause.
    if (time.timeScale == 0) return;

    // A replaying ghost has no health to show.
    if (auto* bar = GhostModule->isWrite() ? HealthLabel() : nullptr) {
        // Set afresh each frame, so the bar stays above the car and level while the truck tilts.
        bar->SetPosition(gameObject().position() + yOffset);
        bar->SetRotation(0);
    }
    WriteHudGauges();
    UpdateKeys();
    SpeedCalculate();

    // Collected once the car is assembled, so that its hubs are among them.
    if (!bodiesCollected_ && built_) {
        for (auto* rb : BodyRegitBodyes()) allBodies.emplace_back(rb);
        bodiesCollected_ = true;
    }
    auto* root = allBodies.empty() ? nullptr : allBodies[0].Get();
    if (!root) return;
    currentVelocity = root->velocity();
    if (std::fabs(currentVelocity.x) > maxVelocityX) {
        AutoCanbangXe(*root, static_cast<float>(time.deltaTime));
        CarParts::CapSpeedX(allBodies, maxVelocityX);
    }
}

void Car2DController::AutoCanbangXe(engine::Rigidbody& root, float dt) {
    // Towards level the short way round.
    float current = engine::WrapAngle(root.gameObject().rotation());
    // At 350 degrees the wrapped angle is -10, and a 0.02 s frame moves it to -9.8. The limit of 1
    // keeps a very long frame from swinging past level.
    root.MoveRotation(engine::Lerp(current, 0.0f, std::min(dt, 1.0f)));
}

void Car2DController::WriteHudGauges() {
    auto* panel = LablesControll::instance();
    // A ghost replays a record: only the car that records shows on the HUD.
    if (!panel || !GhostModule->isWrite()) return;
    // Health and turbo go out as shares of their maximum, so a maximum of 0 leaves the gauge
    // untouched; rockets go out as a plain count.
    if (HealthModule && HealthModule->MaxValue > 0) panel->ChangeHealthLable(HealthModule->Value / HealthModule->MaxValue);
    if (TurboModule && TurboModule->barrel.MaxValue > 0)
        panel->ChangeHTurboLable(TurboModule->barrel.Value / TurboModule->barrel.MaxValue);
    panel->ChangeRocketsLable(WeaponModule->barrel().Value);
}

void Car2DController::UpdateKeys() {
    auto* input = world().GetSubsystem<engine::Input>();
    float horizontal = input ? input->GetAxis("Horizontal") : 0;
    // The once flag clears rotationUse a single time, when the key is let go. With no key pressed,
    // a value put into rotationUse from elsewhere therefore stays.
    if (horizontal != 0) {
        once = true;
        rotationUse = horizontal;
    } else if (once) {
        once = false;
        rotationUse = 0;
    }

    if (isTilt) {
        tempRot = input ? input->acceleration().x : 0;
        // A reading of 0.3 asks for -0.6, and from 0.5 on the request is full. Readings up to 0.15
        // send no request at all.
        if (std::fabs(tempRot) > 0.15f) Rotate(GroundedRotation(std::clamp(-2.0f * tempRot, -1.0f, 1.0f)));
    } else {
        // The right key gives -1, clockwise. This is called with 0 as well, because
        // GroundedRotation may still have to ease a truck on one axle back down.
        Rotate(GroundedRotation(-Sign(rotationUse)));
    }

    float vertical = input ? input->GetAxis("Vertical") : 0;
    if (std::fabs(vertical) > 0.5f) EngineModule->Move(Sign(vertical));

    if (input && input->GetKeyDown("Left Shift")) turboUse = true;
    if (input && input->GetKeyUp("Left Shift")) {
        turboUse = false;
        if (TurboModule->isUsed) Turbo(false);
    } else if (turboUse) {
        // Repeated every frame while turboUse holds. The branch after it ends any turbo found
        // running without turboUse, so code that starts turbo from elsewhere must set turboUse
        // too.
        Turbo(true);
    } else if (TurboModule->isUsed) {
        Turbo(false);
    }

    if (input && input->GetKeyDown("Space")) Fire();
    // Init clears UseKeyBoard, so an assembled car gets full forward drive as the last Move of
    // each frame.
    if (!UseKeyBoard) EngineModule->Move(1);
}

float Car2DController::GroundedRotation(float direction) const {
    // Where the wheels touching the ground sit along the truck, against all its wheels.
    float all = 0, onGround = 0;
    int grounded = 0;
    for (const auto& w : Wheels) {
        auto* body = w._wheel.Get();
        float x = body ? gameObject().InverseTransformPoint(body->gameObject().position()).x : 0;
        all += x;
        if (w.CollNum > 0) onGround += x, ++grounded;
    }
    const float rate = SuspensionModule ? SuspensionModule->RotationAcceleration : 0;
    // A rate of 300 gives 60 / 300 = 0.2, or 60 degrees a second on the ground. A rate of 100
    // would give 0.6, so the cap of 0.4 applies and the truck turns at 40.
    const float share = rate > 0 ? std::min(kGroundRotationShare, kGroundRotationRate / rate) : kGroundRotationShare;
    float tilt = engine::WrapAngle(gameObject().rotation());
    // At a tilt of 50 a request of +1 is past the limit, while -1 leads back towards level and
    // passes, scaled by the share.
    bool pastLimit = std::fabs(tilt) >= kGroundTiltLimit && direction * tilt >= 0;
    if (grounded == 0) {
        // Just off the ground while a held key stands the truck up past its
        // balance (the rear wheel bouncing as it pivots): still eased back.
        if (groundGrace_ > 0 && direction != 0 && pastLimit) return tilt > 0 ? -share : share;
        return direction;
    }
    bool oneAxle = grounded < static_cast<int>(Wheels.size());
    if (pastLimit || (direction == 0 && oneAxle)) {
        // On one axle the drive's own torque would go on lifting the other:
        // unless a key holds it up, the lifted end is eased back down.
        bool noseUp = onGround / static_cast<float>(grounded) < all / static_cast<float>(Wheels.size());
        return noseUp ? -share : share;
    }
    return direction * share;
}

void Car2DController::SpeedCalculate() {
    // Read before the loop lowers the countdowns. The grace frames start to fall only when every
    // wheel's countdown has run out.
    bool touching = false;
    for (const auto& wheel : Wheels) touching = touching || wheel.CollNum > 0;
    if (touching) groundGrace_ = kGroundGraceFrames;
    else if (groundGrace_ > 0) --groundGrace_;
    for (auto& wheel : Wheels) {
        // A contact's 3 lasts three updates: UpdateKeys sees 3, 2 and 1. The sound choice below
        // reads the lowered value and so turns to airborne on the third.
        wheel.CollNum -= 1;
        // Traction grows with the driven wheel's spin; a car with no top
        // speed keeps its full grip instead of dividing by zero.
        float share = EngineModule->MaxSpeed > 0 ? EngineModule->Speed / EngineModule->MaxSpeed : 1.0f;
        if (wheel.material) wheel.material->SetFriction(wheel.MaxFriction * share);
        float a = wheel.AngularVel();
        wheel.WheelSpeedType = a >= 1900 ? 2 : (a >= 1200 ? 1 : 0);
        NEWCar2DSkinerModuleBase::Rendering::ChangeDefoultSprite(wheel.WheelSprite(), wheel.WheelSpeedType);
        if (wheel.CollNum <= 0) {
            EngineSound(2);
        } else {
            float friction = wheel.material ? wheel.material->friction() : 0;
            EngineSound(friction > wheel.MaxFriction / 2 ? 1 : 0);
            WheelParticleCalculate(wheel);
        }
    }
}

void Car2DController::WheelParticleCalculate(Wheel& wheel) {
    // The wheel-dust hook: it keeps its two figures and shows nothing.
    power = wheel.AngularVel();
    if (auto* w = wheel._wheel.Get()) angle = w->gameObject().rotation();
}

void Car2DController::EngineSound(int num) {
    auto* race = RaceManager::instance();
    if (race && race->isFinished) {
        // Finished makes the closing sound change happen once, though this runs for each wheel in
        // every frame; afterwards no engine sound starts here.
        if (Finished) return;
        Audio::Stop("rev");
        Audio::Stop("loop_short");
        Audio::Play("car_gas");
        Finished = true;
        return;
    }
    if (num == 0) {
        // Coming from another state plays "rev" once and stores 0, so the next call with 0 goes on
        // to the short loop.
        if (playedSound == 0) {
            Audio::Play("loop_short", 1);
        } else {
            playedSound = 0;
            Audio::Play("rev");
        }
    } else if (num == 2) {
        playedSound = 2;
        Audio::Play("loop_short", 1);
    } else if (num == 1) {
        playedSound = 1;
        Audio::Play("loop_long", 1);
    }
}

void Car2DController::OnFlip(int dir) {
    if (dir == 0) return;
    if (auto* race = RaceManager::instance()) race->OnFlipAdd(dir);
}

}  // namespace grumbold
