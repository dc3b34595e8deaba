/*
 * Hangs the wheels on the car body with joints and keeps springs, masses and wheel friction set.
 * Init and InitAI check the parts, build the hubs, raise the initialised flag and only then apply
 * the settings, because ApplySettings does nothing without that flag. From then on FixedUpdate
 * turns the body by direction, which Rotate or the AI routine writes. Init also starts the idle
 * shake, which works on the Springs list that AddHubs and FindSprings fill, while InitAI starts
 * the AI routine instead.
 */
#include "vehicles/gen2/NEWCar2DSuspensionModuleBase.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/modules/Difficulty.h"
#include "vehicles/modules/IdleBounce.h"

#include <cmath>

namespace grumbold {

namespace {
constexpr float kSpringDistance = 0.005f;
// Makes the slider's axis vertical in the hub's own frame, which AddHubs turns to match the body
// when it creates the hub.
constexpr float kSliderAngle = -90;
}  // namespace

float NEWCar2DSuspensionModuleBase::RotationSpeed() const {
    auto* b = Body.Get();
    return b ? b->angularVelocity() : 0.0f;
}

void NEWCar2DSuspensionModuleBase::SetRotationSpeed(float v) {
    if (auto* b = Body.Get()) b->SetAngularVelocity(v);
}

bool NEWCar2DSuspensionModuleBase::SetParts(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) {
    std::vector<engine::Handle<engine::Rigidbody>> live;
    for (auto* w : wheels)
        if (w) live.emplace_back(w);
    if (!body || live.empty()) {
        engine::Log::Error(std::string("NEWCar2DSuspensionModuleBase: ") + (body ? "no wheels" : "no car body") +
                           " to hang; the suspension stays off");
        return false;
    }
    // Assigned only after both checks, so a refusal leaves the earlier body and wheels untouched.
    Body = body;
    Wheels = std::move(live);
    return true;
}

void NEWCar2DSuspensionModuleBase::Init(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) {
    if (!SetParts(body, wheels)) return;
    // ApplySettings reads MaxFriquency, so Frequency reaches the springs only through this copy.
    // InitAI makes no copy and uses the value already there.
    MaxFriquency = Frequency;
    AddHubs(wheels, *body);
    SetModuleInited(true);
    // UpdateSettings replaces this friction with WheelsFriction when it runs to its end; the 1
    // stays if it leaves early, as it does for an inactive body.
    SetFrictionCoeficient(1, 0.5f);
    UpdateSettings();
    StartRoutine(Shake());
}

void NEWCar2DSuspensionModuleBase::InitAI(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels,
                                          int dif) {
    isAI = true;
    if (!SetParts(body, wheels)) return;
    // SetParts guarantees at least one wheel. The smallest world x counts as the rear and the
    // largest as the front: wheels at 3, 1 and 5 give 1 and 5, and a single wheel is both.
    rearwheel = Wheels[0];
    frontwheel = Wheels[0];
    for (auto& h : Wheels) {
        const float x = h->position().x;
        if (x < rearwheel->position().x) rearwheel = h;
        if (x > frontwheel->position().x) frontwheel = h;
    }
    AddHubs(wheels, *body);
    SetModuleInited(true);
    SetFrictionCoeficient(WheelsFriction, 0.5f);
    UpdateSettings();
    Difficult = dif;
    StartAI();
}

void NEWCar2DSuspensionModuleBase::AddHubs(const std::vector<engine::Rigidbody*>& wheels, engine::Rigidbody& body) {
    // Nulls are dropped as in SetParts, so hub i here belongs to Wheels[i].
    std::vector<engine::Rigidbody*> live;
    for (auto* w : wheels)
        if (w) live.push_back(w);
    engine::Object& bodyObject = body.gameObject();
    for (std::size_t i = 0; i < live.size(); ++i) {
        engine::Rigidbody& wheel = *live[i];
        // A hub is built only when the list is too short or its handle has gone. A surviving hub
        // keeps its joints and is merely moved and connected again below, so its spring is not
        // listed twice.
        if (Hubs.size() < i + 1 || !Hubs[i]) {
            engine::Object* hub = bodyObject.world().CreateObject(kHubName, &bodyObject);
            hub->SetRotation(bodyObject.rotation());
            auto* hubBody = hub->AddComponent<engine::Rigidbody>();
            // A SpringMass of 4 shared by two wheels gives each new hub a mass of 2.
            hubBody->SetMass(SpringMass / static_cast<float>(live.size()));
            hubBody->SetGravityScale(body.gravityScale());  // a hub falls like its car
            hub->AddComponent<engine::HingeJoint>();
            auto* spring = hub->AddComponent<engine::SpringJoint>();
            spring->SetConnectedBody(&body);
            Springs.emplace_back(spring);
            hub->AddComponent<engine::SliderJoint>()->SetConnectedBody(&body);
            if (Hubs.size() < i + 1)
                Hubs.emplace_back(hub);
            else
                Hubs[i] = hub;
        }
        engine::Object& hub = *Hubs[i];
        // The hub must sit on the wheel before its local position is taken, because that point
        // becomes the anchor of spring and slider on the body. Automatic anchors are switched off
        // so that the engine does not replace the ones set here.
        hub.SetPosition(wheel.gameObject().position());
        const engine::Vec2 local = bodyObject.InverseTransformPoint(hub.position());
        if (auto* hinge = hub.GetComponent<engine::HingeJoint>()) {
            hinge->SetConnectedBody(&wheel);
            hinge->SetAutoConfigureConnectedAnchor(false);
            hinge->SetConnectedAnchor({0, 0});
        }
        if (auto* spring = hub.GetComponent<engine::SpringJoint>()) {
            spring->SetAutoConfigureConnectedAnchor(false);
            spring->SetConnectedAnchor(local);
        }
        if (auto* slider = hub.GetComponent<engine::SliderJoint>()) {
            slider->SetAutoConfigureConnectedAnchor(false);
            slider->SetConnectedAnchor(local);
            slider->SetAngle(kSliderAngle);
            slider->SetUseLimits(true);
            slider->SetLimits({-Distance, 0});
        }
    }
}

void NEWCar2DSuspensionModuleBase::FindSprings() {
    Springs.clear();
    if (auto* body = Body.Get())
        for (auto* spring : body->gameObject().GetComponentsInChildren<engine::SpringJoint>()) Springs.emplace_back(spring);
    // Passing false keeps ApplySettings from calling back here, so the two cannot recurse without
    // end.
    ApplySettings(false);
}

void NEWCar2DSuspensionModuleBase::UpdateSettings() { ApplySettings(true); }

void NEWCar2DSuspensionModuleBase::ApplySettings(bool mayCollectSprings) {
    auto* body = Body.Get();
    if (!moduleInited() || !body || !body->gameObject().activeInHierarchy()) return;
    for (auto& handle : Springs) {
        auto* spring = handle.Get();
        if (!spring || !spring->gameObject().activeInHierarchy()) {
            // Collected again, the springs are all live: the second pass ends.
            if (mayCollectSprings) FindSprings();
            // FindSprings has rebuilt the list this loop walks, so its iterators are no longer
            // valid and the loop must not go on. The nested pass takes care of the masses and the
            // friction.
            return;
        }
        spring->SetDampingRatio(Damping);
        spring->SetFrequency(MaxFriquency);
        spring->SetDistance(kSpringDistance);
    }
    // A WheelMass of 10 over two wheels gives 5 each. A wheel that has gone still counts in the
    // divisor, so the others do not grow heavier.
    const float wheelMass = WheelMass / static_cast<float>(Wheels.size());
    for (auto& handle : Wheels)
        if (auto* w = handle.Get()) w->SetMass(wheelMass);
    body->SetMass(BodyMass);
    SetFrictionCoeficient(WheelsFriction, 0.5f);
}

void NEWCar2DSuspensionModuleBase::SetFrictionCoeficient(float _friction, float _bouncines) {
    wheelMaterial_ = engine::PhysicsMaterial::Create(kWheelMaterialName, _friction, _bouncines);
    // The engine takes a collider's new material at the next physics step by
    // itself; switching it to a trigger and back would end and begin every
    // contact of the wheel again.
    for (auto& handle : Wheels) {
        auto* wheel = handle.Get();
        if (!wheel || !wheel->gameObject().activeInHierarchy()) break;
        for (auto* c : wheel->gameObject().GetComponentsInChildren<engine::Collider>(true))
            c->SetSharedMaterial(wheelMaterial_);
    }
}

void NEWCar2DSuspensionModuleBase::ChangeDifficult(int dif) {
    RotationAcceleration *= DifficultyFactor(dif);
    IsConfigured = true;
}

void NEWCar2DSuspensionModuleBase::FixedUpdate() {
    // The product is set as the angular velocity, not added to it: a direction of 0.5 at 300 gives
    // a steady 150. With no input the body is left to the physics.
    if (moduleInited() && moduleEnabled() && direction != 0) SetRotationSpeed(direction * RotationAcceleration);
}

float NEWCar2DSuspensionModuleBase::RollQuaternionZ(float degrees) {
    // Folds the angle into the range above -180 up to 180, so that the sign tells the shorter way
    // round. 270 becomes -90 and gives sin(-45) = -0.707; unfolded, sin(135) = +0.707 would make
    // the AI turn the wrong way.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return std::sin(a * 0.5f * engine::kDegToRad);
}

float NEWCar2DSuspensionModuleBase::RightingInput(float quaternionZ) {
    // A roll of 60 degrees gives 0.5, which is past 0.45, so the answer is -1; a roll of 30 gives
    // about 0.26 and no input.
    if (quaternionZ > kRightingRoll) return -1;
    if (quaternionZ < -kRightingRoll) return 1;
    return 0;
}

void NEWCar2DSuspensionModuleBase::StartAI() {
    if (isAI && moduleInited()) StartRoutineOnce(ai_, AISuspension());
}

engine::Routine NEWCar2DSuspensionModuleBase::Shake() {
    // Another Init starts this routine again; the newcomer ends here while the first still runs,
    // or the springs would be stepped twice per physics step.
    if (shaking) co_return;
    while (moduleInited()) {
        shaking = true;
        // A disabled module only pauses the bounce. The loop has to live on, because
        // onModuleEnable restarts the AI routine but not this one.
        if (moduleEnabled()) {
            dist = engine::Random::Shared().Range(0.15f, 0.3f);
            StepIdleBounce(Springs, dist, up);
        }
        co_await engine::NextFixedStep();
    }
    shaking = false;
}

engine::Routine NEWCar2DSuspensionModuleBase::AISuspension() {
    // ChangeDifficult sets IsConfigured, so a restart after re-enabling does not scale
    // RotationAcceleration a second time.
    if (!IsConfigured) ChangeDifficult(Difficult);
    while (moduleEnabled()) {
        // Written anew every frame, so on an AI car a value from Rotate is soon overwritten.
        if (auto* b = Body.Get()) direction = RightingInput(RollQuaternionZ(b->gameObject().rotation()));
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
