/*
 * Hangs each wheel on a hub between it and the body, applies masses, spring settings and grip, and
 * turns the body by setting its angular velocity. Init and InitAI both go through SetUp, which
 * builds missing hubs, then the wheel material, then the settings. After that a routine takes
 * over: an idle bounce for Init, and for InitAI a watch on the wheels' horizontal gap that turns a
 * steeply pitched car back. The handles to body, wheels and springs are looked up at each use.
 */
#include "vehicles/modules/Car2DSuspensionModuleBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/modules/Difficulty.h"
#include "vehicles/modules/IdleBounce.h"

#include <algorithm>

namespace grumbold {

namespace {
constexpr const char* kGarageScene = "ShopNew 2";

// Without a world or an active scene the answer is no, so Init starts the idle bounce.
bool InGarage() {
    auto* world = engine::World::Current();
    if (!world) return false;
    const auto* scene = world->scenes().GetActiveScene();
    return scene && scene->name == kGarageScene;
}
}  // namespace

float Car2DSuspensionModuleBase::RotationSpeed() const {
    auto* b = Body.Get();
    return b ? b->angularVelocity() : 0.0f;
}

void Car2DSuspensionModuleBase::SetRotationSpeed(float v) {
    if (auto* b = Body.Get()) b->SetAngularVelocity(v);
}

void Car2DSuspensionModuleBase::SetUp(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) {
    Body = body;
    Wheels.clear();
    for (auto* w : wheels) Wheels.emplace_back(w);
    if (body) AddHubs(wheels, body->gameObject());
    // Must be set before UpdateSettings, which otherwise returns at once. The wheel handles must
    // be filled by now too, as both calls below work through them.
    Inited = true;
    SetFrictionCoeficient(WheelsFriction, 0.5f);
    UpdateSettings();
}

// Distance is read only when a hub is built, so changing it later leaves existing hubs' limits
// alone. The masses and Damping reach the bodies and springs at the next UpdateSettings.
void Car2DSuspensionModuleBase::SetStartValues(const SerializableClasses::CarsValues::Suspansion& v) {
    BodyMass = v.BodyMass;
    WheelMass = v.WheelMass;
    SpringMass = v.SpringMass;
    Distance = v.Distance;
    Frequency = v.Frequency;
    Damping = v.Damping;
    WheelsFriction = v.WheelsFriction;
    RotationAcceleration = v.RotationAcceleration;
}

void Car2DSuspensionModuleBase::Init(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) {
    // Must come before SetUp, whose UpdateSettings call applies MaxFriquency, not Frequency.
    MaxFriquency = Frequency;
    SetUp(body, wheels);
    if (!InGarage()) StartCourotine(Shake());
}

void Car2DSuspensionModuleBase::InitAI(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels,
                                       int dif) {
    rearwheel.Reset();
    frontwheel.Reset();
    for (auto* w : wheels) {
        if (!w) continue;
        if (!rearwheel || w->position().x < rearwheel->position().x) rearwheel = w;
        if (!frontwheel || w->position().x > frontwheel->position().x) frontwheel = w;
    }
    // The horizontal gap in the pose at this moment is the yardstick for AISuspension, so the car
    // should stand level here. Wheels at x 2 and 5 give 3. A single wheel is both rear and front
    // and gives 0, which never triggers a correction.
    StartDistance = (rearwheel && frontwheel) ? frontwheel->position().x - rearwheel->position().x : 0;
    SetUp(body, wheels);
    Difficult = dif;
    StartCourotine(AISuspension());
}

void Car2DSuspensionModuleBase::AddHubs(const std::vector<engine::Rigidbody*>& wheels, engine::Object& body) {
    auto* bodyRb = body.GetComponent<engine::Rigidbody>();
    Springs.clear();
    for (auto* wheel : wheels) {
        if (!wheel) continue;
        // A wheel that already hangs on a hub of this body keeps it.
        engine::Object* hub = nullptr;
        for (engine::Object* child : body.children()) {
            // A destroyed hub may still be listed among the children and must not be taken for a
            // usable one.
            if (child->name() != kHubName || child->destroyed()) continue;
            auto* hinge = child->GetComponent<engine::HingeJoint>();
            if (hinge && hinge->connectedBody() == wheel) {
                hub = child;
                break;
            }
        }
        if (hub) {
            // Springs was emptied above, so a kept hub's spring has to be collected again.
            if (auto* spring = hub->GetComponent<engine::SpringJoint>()) Springs.emplace_back(spring);
            continue;
        }
        hub = body.world().CreateObject(kHubName, &body);
        hub->SetPosition(wheel->gameObject().position());
        hub->SetRotation(body.rotation());
        auto* hubBody = hub->AddComponent<engine::Rigidbody>();
        // A hub falls like the car it belongs to.
        if (bodyRb) hubBody->SetGravityScale(bodyRb->gravityScale());
        // Taken after the hub has been moved to the wheel, so spring and slider share one anchor:
        // the wheel's place in the body's own coordinates.
        engine::Vec2 local = body.InverseTransformPoint(hub->position());

        auto* spring = hub->AddComponent<engine::SpringJoint>();
        spring->SetConnectedBody(bodyRb);
        spring->SetAutoConfigureConnectedAnchor(false);
        spring->SetConnectedAnchor(local);
        spring->SetAutoConfigureDistance(false);
        Springs.emplace_back(spring);

        auto* slider = hub->AddComponent<engine::SliderJoint>();
        slider->SetConnectedBody(bodyRb);
        slider->SetAutoConfigureConnectedAnchor(false);
        slider->SetConnectedAnchor(local);
        slider->SetAngle(90);
        slider->SetUseLimits(true);
        // Travel is split evenly about the anchor: a Distance of 0.4 allows 0.2 either way.
        slider->SetLimits({-Distance * 0.5f, Distance * 0.5f});

        auto* hinge = hub->AddComponent<engine::HingeJoint>();
        hinge->SetConnectedBody(wheel);
        hinge->SetAutoConfigureConnectedAnchor(false);
        // The wheel's own centre is the pivot, so it turns without wobbling.
        hinge->SetConnectedAnchor({0, 0});
    }
}

// Collects active springs anywhere below the body, whether or not AddHubs made them.
void Car2DSuspensionModuleBase::FindSprings() {
    Springs.clear();
    auto* body = Body.Get();
    if (!body) return;
    for (auto* spring : body->gameObject().GetComponentsInChildren<engine::SpringJoint>())
        if (spring->isActiveAndEnabled()) Springs.emplace_back(spring);
}

void Car2DSuspensionModuleBase::UpdateSettings() {
    auto* body = Body.Get();
    if (!Inited || !body || !body->gameObject().activeInHierarchy()) return;
    // One missing or inactive spring is enough to collect them all again. An empty list does not
    // count as lost.
    bool lost = std::any_of(Springs.begin(), Springs.end(), [](const engine::Handle<engine::SpringJoint>& s) {
        auto* spring = s.Get();
        return !spring || !spring->gameObject().activeInHierarchy();
    });
    if (lost) FindSprings();
    for (auto& handle : Springs) {
        auto* spring = handle.Get();
        if (!spring) continue;
        spring->SetDampingRatio(Damping);
        spring->SetFrequency(MaxFriquency);
        if (auto* hub = spring->gameObject().GetComponent<engine::Rigidbody>()) hub->SetMass(SpringMass);
        // The near-zero rest length makes the spring pull the hub to its anchor on the body.
        spring->SetDistance(0.001f);
    }
    for (auto& handle : Wheels)
        if (auto* w = handle.Get()) w->SetMass(WheelMass);
    body->SetMass(BodyMass);
}

void Car2DSuspensionModuleBase::SetFrictionCoeficient(float friction, float bounciness) {
    // A new material on every call keeps the change to this car's wheels; each collider of a wheel
    // must get it, or part of the wheel would keep its old grip.
    wheelMaterial_ = engine::PhysicsMaterial::Create(kWheelMaterialName, friction, bounciness);
    for (auto& handle : Wheels) {
        auto* w = handle.Get();
        if (!w) continue;
        for (auto* c : w->gameObject().GetComponents<engine::Collider>()) c->SetSharedMaterial(wheelMaterial_);
    }
}

void Car2DSuspensionModuleBase::ChangeDifficult(int dif) { RotationAcceleration *= DifficultyFactor(dif); }

void Car2DSuspensionModuleBase::Rotate(float direction) {
    // Sets the spin outright instead of adding to it: an acceleration of 200 and a direction of
    // -0.5 give -100 degrees per second, and direction 0 stops the turning.
    if (Inited && Enabled) SetRotationSpeed(RotationAcceleration * direction);
}

void Car2DSuspensionModuleBase::ShakeStep() {
    dist = Randomize(0.15f, 0.3f);
    StepIdleBounce(Springs, dist, up);
}

engine::Routine Car2DSuspensionModuleBase::Shake() {
    for (;;) {
        // Ends the routine for good, unlike isShake, which only pauses it; Inited must therefore
        // be set before the start.
        if (!Inited) co_return;
        if (!isShake) {
            co_await engine::NextFrame();
            continue;
        }
        ShakeStep();
        co_await engine::NextFixedStep();
    }
}

engine::Routine Car2DSuspensionModuleBase::AISuspension() {
    // Applied once per start and kept in the member: 200 becomes 220 at difficulty 1 and 240 at 2.
    RotationAcceleration *= Difficult == 2 ? 1.2f : (Difficult == 1 ? 1.1f : 1.0f);
    for (;;) {
        if (!Body.Get()) co_return;
        if (!Enabled) co_await engine::NextFrame();
        auto* rear = rearwheel.Get();
        auto* front = frontwheel.Get();
        // The horizontal gap shrinks with the cosine of the pitch, so half of it means about 60
        // degrees. From a gap of 3, anything under 1.5 triggers the turn, as does an overturned
        // car, whose gap is negative.
        if (rear && front && front->position().x - rear->position().x < StartDistance / 2) {
            if (Inited && Enabled) SetRotationSpeed(-RotationAcceleration);
            co_await engine::NextFrame();
        }
        // Reached on every pass, tilted or not, so a correcting turn lasts one frame before the
        // spin is cleared and the gap measured again.
        if (Inited && Enabled) SetRotationSpeed(0);
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
