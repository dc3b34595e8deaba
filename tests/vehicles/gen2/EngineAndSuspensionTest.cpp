// The second generation's engine (braking, difficulty once, the AI's drive
// and its end on disable) and suspension (hubs reused, slider and masses,
// the wheel material pass up to the first inactive wheel, the held tilt,
// the AI's righting rule and its rate by difficulty, the idle bounce), and
// what a module without its wheels or body does.
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/vehicles/gen2/Gen2Rig.h"
#include "vehicles/gen2/NEWCar2DEngineModuleBase.h"
#include "vehicles/gen2/NEWCar2DSuspensionModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gen2_test::BuildTruck;
using grumbold::NEWCar2DEngineModuleBase;
using grumbold::NEWCar2DSuspensionModuleBase;
using vehicles_test::VehicleWorld;

// A weightless world for the engine tests: with gravity off and the wheels apart from one another,
// a change of spin can be put down to the engine module alone. The car object carries only the
// module; the wheels are separate objects handed over through Init.
struct Floating : VehicleWorld {
    engine::Object* car = nullptr;
    Floating() {
        physics->SetGravity({0, 0});
        car = world.CreateObject("car");
    }
    engine::Rigidbody* Wheel(engine::Vec2 at = {}) {
        auto* o = world.CreateObject("wheel");
        o->SetPosition(at);
        auto* b = o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
        // Drag would slow a spinning wheel by itself, and the tests that expect no change allow
        // only 1e-3.
        b->SetAngularDrag(0);
        return b;
    }
    /// One physics step (a 0.02 s frame).
    void Step() { world.RunFrame(0.02); }
};

TEST(Gen2Engine, BrakesLockEveryWheelOnceInitialised) {
    Floating w;
    std::vector<engine::Rigidbody*> wheels{w.Wheel({0, 0}), w.Wheel({3, 0}), w.Wheel({6, 0})};
    auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
    // The wheels exist, but the module has not been given them yet, so this call has nothing to
    // lock.
    engine->Break(true);
    EXPECT_FALSE(wheels[0]->freezeRotation()) << "not initialised yet";
    engine->Init(wheels);
    engine->Break(true);
    for (auto* wheel : wheels) EXPECT_TRUE(wheel->freezeRotation());
    engine->Break(false);
    for (auto* wheel : wheels) EXPECT_FALSE(wheel->freezeRotation());
}

TEST(Gen2Engine, DrivesEveryWheelOnlyWhileEnabled) {
    Floating w;
    std::vector<engine::Rigidbody*> wheels{w.Wheel({0, 0}), w.Wheel({3, 0})};
    auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
    engine->MaxSpeed = 1500;
    engine->Torque = 0.01f;
    engine->Init(wheels);
    // Init does not enable the module. The step after this call gives any torque it might have
    // applied the chance to show.
    engine->Move(1);
    w.Step();
    EXPECT_NEAR(wheels[0]->angularVelocity(), 0, 1e-3) << "a disabled engine adds nothing";
    engine->SetModuleEnabled(true);
    engine->Move(1);
    w.Step();
    // Negative is clockwise, so Move(1) must bring the spin from 0 to below -1.
    for (auto* wheel : wheels) EXPECT_LT(wheel->angularVelocity(), -1.0f) << "forward turns each wheel clockwise";
}

TEST(Gen2Engine, TheEngineDrivesAWheelOnlyBelowItsTopSpeed) {
    // Forward turns the wheel clockwise (negative); the limit is on the spin
    // in the driven direction only.
    struct Case {
        const char* name;
        // The argument of Move, and the spin the wheel already has when the step begins.
        float direction, spin;
        bool driven;
    } cases[] = {
        {"forward, just under the top speed", 1, -499, true},
        {"forward, just over it", 1, -501, false},
        {"forward against a fast backward spin", 1, 2000, true},
        {"backward, just under the top speed", -1, 499, true},
        {"backward, just over it", -1, 501, false},
        {"backward against a fast forward spin", -1, -2000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the spin and module state of one from leaking into the
        // next.
        Floating w;
        auto* wheel = w.Wheel();
        auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
        engine->MaxSpeed = 500;
        engine->Torque = 0.01f;
        engine->Init({wheel});
        engine->SetModuleEnabled(true);
        // The starting spin must be in place before Move, because the limit is judged against the
        // wheel's present spin: -499 is inside the 500 allowed forward, -501 is outside it.
        wheel->SetAngularVelocity(c.spin);
        engine->Move(c.direction);
        w.Step();
        const float change = wheel->angularVelocity() - c.spin;
        // The sign is folded so that one check serves both directions. Going forward from -499 to
        // -501 is a change of -2, and -1 × -2 gives 2; going backward from 499 to 501 is a change
        // of 2, and 1 × 2 gives 2 again.
        if (c.driven) EXPECT_GT(-c.direction * change, 0.5f) << "spun up the driven way";
        else EXPECT_NEAR(change, 0, 1e-3);
    }
}

TEST(Gen2Engine, TheAIAppliesItsDifficultyOnceDrivesItsDirectionAndEndsWhenDisabled) {
    Floating w;
    auto* wheel = w.Wheel();
    auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
    engine->MaxSpeed = 1000;
    engine->Torque = 0.01f;
    // The AI routine takes its direction from this field, so nothing in this test calls Move.
    engine->Dir = -1;
    engine->SetModuleEnabled(true);
    engine->InitAI({wheel}, 2);
    // One step of difficulty adds a tenth: 1000 becomes 1100. The 2 passed to InitAI would show up
    // as a different figure.
    EXPECT_NEAR(engine->MaxSpeed, 1100, 1e-2) << "Difficult 1 of the module, not the 2 given";
    EXPECT_TRUE(engine->IsConfigured);
    w.Step();
    EXPECT_GT(wheel->angularVelocity(), 1.0f) << "Dir -1 drives backwards";

    engine->SetModuleEnabled(false);
    // This step lets the routine notice that the module is off. Only then is the spin cleared, so
    // that what the wheel kept from the earlier drive is not mistaken for a new push in the two
    // steps that follow.
    w.Step();
    wheel->SetAngularVelocity(0);
    w.Step();
    w.Step();
    EXPECT_NEAR(wheel->angularVelocity(), 0, 1e-3) << "the routine ended with the module";

    // Enabling is enough to bring the drive back; InitAI is not called a second time.
    engine->SetModuleEnabled(true);
    w.Step();
    EXPECT_GT(wheel->angularVelocity(), 1.0f) << "enabling again starts a fresh routine";
    // A second application would have raised the 1100 by another tenth, to 1210.
    EXPECT_NEAR(engine->MaxSpeed, 1100, 1e-2) << "and applies no difficulty again";
}

TEST(Gen2Engine, ADifficultyOfThreeChangesNothingButMarksTheModuleConfigured) {
    Floating w;
    auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
    engine->MaxSpeed = 1000;
    engine->Torque = 10;
    // Difficulty 3 has no step of its own, yet it counts as a choice made: the flag is set, and
    // the InitAI below leaves both numbers as they are.
    engine->ChangeDifficult(3);
    EXPECT_TRUE(engine->IsConfigured);
    engine->SetModuleEnabled(true);
    engine->InitAI({w.Wheel()}, 0);
    EXPECT_FLOAT_EQ(engine->MaxSpeed, 1000) << "the AI applies no difficulty later";
    EXPECT_FLOAT_EQ(engine->Torque, 10);
}

TEST(Gen2Modules, AModuleWithoutItsWheelsOrBodyIsLeftOffWithALogLine) {
    Floating w;
    auto* engine = w.car->AddComponent<NEWCar2DEngineModuleBase>();
    engine->Init({});
    // A list holding only a null wheel must count as no wheels, just like the empty list above.
    engine->InitAI({nullptr}, 1);
    EXPECT_FALSE(engine->moduleInited());
    // The module is switched on although its set-up failed, so Move and Break have to cope with
    // having no wheels.
    engine->SetModuleEnabled(true);
    engine->Move(1);
    engine->Break(true);
    EXPECT_TRUE(w.log.Has("NEWCar2DEngineModuleBase: no wheels"));

    auto* suspension = w.car->AddComponent<NEWCar2DSuspensionModuleBase>();
    // The body is missing but a wheel is given, and below it is the other way round, so each log
    // line is tied to its own missing part.
    suspension->Init(nullptr, {w.Wheel()});
    EXPECT_TRUE(w.log.Has("NEWCar2DSuspensionModuleBase: no car body"));
    auto* body = w.car->AddComponent<engine::Rigidbody>();
    suspension->Init(body, {});
    EXPECT_TRUE(w.log.Has("NEWCar2DSuspensionModuleBase: no wheels"));
    EXPECT_FALSE(suspension->moduleInited());
    EXPECT_TRUE(suspension->Hubs.empty());
    // Frames are run with the modules left half set up, so their per-frame work meets the missing
    // parts as well.
    w.Frames(3);
}

// -- the suspension --

struct SuspensionRig : VehicleWorld {
    gen2_test::Truck truck;
    NEWCar2DSuspensionModuleBase* s = nullptr;

    explicit SuspensionRig(std::vector<float> wheelXs = {-1.3f, 1.3f}) {
        truck = BuildTruck(*this, {0, 3}, std::move(wheelXs));
        s = truck.root->AddComponent<NEWCar2DSuspensionModuleBase>();
        // The masses are totals for the whole truck: with three wheels, WheelMass 1.2 gives 0.4 a
        // wheel and SpringMass 0.6 gives 0.2 a hub.
        s->BodyMass = 4;
        s->WheelMass = 1.2f;
        s->SpringMass = 0.6f;
        s->Distance = 0.4f;
        s->Frequency = 6;
        s->Damping = 0.5f;
        s->WheelsFriction = 0.9f;
    }
};

TEST(Gen2Suspension, HangsEveryWheelOnAHubThatHangsBelowItsRestPointAndSharesTheMasses) {
    SuspensionRig r({-1.3f, 0, 1.3f});
    r.s->Init(r.truck.body, r.truck.wheels);
    auto hubs = r.truck.Hubs();
    // These two must stop the test on failure, since the loop indexes the hubs and the springs by
    // the same i.
    ASSERT_EQ(hubs.size(), 3u);
    ASSERT_EQ(r.s->Springs.size(), 3u);
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        SCOPED_TRACE(i);
        // The order matters: hub i of the module, hub i among the truck's children and wheel i all
        // belong together.
        EXPECT_EQ(r.s->Hubs[i].Get(), hubs[i]);
        auto* slider = hubs[i]->GetComponent<engine::SliderJoint>();
        auto* spring = hubs[i]->GetComponent<engine::SpringJoint>();
        // Each hub is the link in a chain: the slider ties it to the body and the hinge ties the
        // wheel to it. The later lines dereference these joints, so a missing one ends the test
        // here.
        ASSERT_TRUE(slider && spring && hubs[i]->GetComponent<engine::HingeJoint>());
        EXPECT_EQ(hubs[i]->GetComponent<engine::HingeJoint>()->connectedBody(), r.truck.wheels[i]);
        EXPECT_EQ(slider->connectedBody(), r.truck.body);
        EXPECT_FLOAT_EQ(slider->angle(), -90);
        // The lower limit is Distance with its sign turned, so 0.4 allows travel from -0.4 to 0
        // along the slider's axis.
        EXPECT_FLOAT_EQ(slider->limits().min, -0.4f);
        EXPECT_FLOAT_EQ(slider->limits().max, 0);
        EXPECT_FLOAT_EQ(spring->frequency(), 6) << "Init copies Frequency to MaxFriquency";
        EXPECT_FLOAT_EQ(spring->distance(), 0.005f);
        EXPECT_FLOAT_EQ(hubs[i]->GetComponent<engine::Rigidbody>()->mass(), 0.2f) << "SpringMass shared by the hubs";
        EXPECT_FLOAT_EQ(r.truck.wheels[i]->mass(), 0.4f) << "WheelMass shared by the wheels";
    }
    // BodyMass goes to the one body undivided, whatever the number of wheels.
    EXPECT_FLOAT_EQ(r.truck.body->mass(), 4);
}

TEST(Gen2Suspension, ASecondSetUpReusesTheHubsAndMakesOnlyThoseOfAddedWheels) {
    SuspensionRig r;
    r.s->Init(r.truck.body, r.truck.wheels);
    // Hubs() builds a new list on every call, so this copy keeps the first hubs for comparison
    // after the second set-up.
    const auto before = r.truck.Hubs();
    r.Frames(5);
    auto* extra = r.world.CreateObject("Wheel", r.truck.root);
    extra->SetLocalPosition({0, -0.4f});
    auto* extraBody = extra->AddComponent<engine::Rigidbody>();
    extra->AddComponent<engine::CircleCollider>();
    auto wheels = r.truck.wheels;
    wheels.push_back(extraBody);
    // The first set-up went through Init and this one goes through InitAI, so hubs made by one
    // must be found again by the other.
    r.s->InitAI(r.truck.body, wheels, 1);
    const auto after = r.truck.Hubs();
    ASSERT_EQ(after.size(), 3u);
    // The same pointers are expected, not just the same number of hubs: replacing a hub would
    // discard the joints already attached to it.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(r.s->Springs.size(), 3u);
    // The new hub has to start where its wheel is, otherwise the hinge would pull the two
    // together.
    EXPECT_NEAR(engine::Vec2::Distance(after[2]->position(), extra->position()), 0, 1e-4);
    EXPECT_EQ(after[2]->GetComponent<engine::HingeJoint>()->connectedBody(), extraBody);
    // The roles stay with the wheels at -1.3 and 1.3. The added one sits between them at 0 and
    // takes neither.
    EXPECT_EQ(r.s->rearwheel.Get(), r.truck.wheels[0]);
    EXPECT_EQ(r.s->frontwheel.Get(), r.truck.wheels[1]);
}

TEST(Gen2Suspension, TheWheelMaterialPassStopsAtTheFirstInactiveWheel) {
    SuspensionRig r({-1.3f, 0, 1.3f});
    // A wheel with a second collider further down its hierarchy, switched off.
    auto* tyre = r.world.CreateObject("Tyre", &r.truck.wheels[0]->gameObject());
    auto* tyreCollider = tyre->AddComponent<engine::CircleCollider>();
    // Only a child of the first wheel is switched off here, the wheel itself stays active. The
    // pass must therefore go on and still reach this collider.
    tyre->SetActive(false);
    // This is the wheel that ends the pass. The third wheel stays active, so if it keeps its old
    // material the pass has stopped and not merely skipped one.
    r.truck.wheels[1]->gameObject().SetActive(false);
    r.s->Init(r.truck.body, r.truck.wheels);
    const auto& material = r.s->wheelMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "InstanceWheelMaterilal");
    EXPECT_FLOAT_EQ(material->friction(), 0.9f) << "the settings pass re-applies WheelsFriction";
    EXPECT_FLOAT_EQ(material->bounciness(), 0.5f);
    EXPECT_EQ(r.truck.wheels[0]->gameObject().GetComponent<engine::Collider>()->sharedMaterial(), material);
    EXPECT_EQ(tyreCollider->sharedMaterial(), material) << "inactive colliders of a wheel too";
    EXPECT_NE(r.truck.wheels[1]->gameObject().GetComponent<engine::Collider>()->sharedMaterial(), material);
    EXPECT_NE(r.truck.wheels[2]->gameObject().GetComponent<engine::Collider>()->sharedMaterial(), material)
        << "the wheel after the inactive one keeps its old material";
}

TEST(Gen2Suspension, ALostSpringMakesTheSettingsPassCollectTheLiveOnes) {
    SuspensionRig r;
    r.s->Init(r.truck.body, r.truck.wheels);
    // Switching the hub off makes its spring count as lost, which leaves one live spring out of
    // two.
    r.truck.Hubs()[0]->SetActive(false);
    // Changing Damping as well shows that the pass does more than shorten the list: the remaining
    // spring also has to receive the new value.
    r.s->Damping = 0.8f;
    r.s->UpdateSettings();
    ASSERT_EQ(r.s->Springs.size(), 1u);
    EXPECT_FLOAT_EQ(r.s->Springs[0]->dampingRatio(), 0.8f);
}

TEST(Gen2Suspension, AHeldTiltTurnsTheBodyOnEveryPhysicsStepUntilItIsLetGo) {
    SuspensionRig r;
    r.physics->SetGravity({0, 0});
    r.s->RotationAcceleration = 120;
    r.s->Init(r.truck.body, r.truck.wheels);
    // Rotate is called just once and while the module is off. The input is held, so the loop below
    // turns the body without any further call.
    r.s->Rotate(1);
    r.world.RunFrame(0.02);
    EXPECT_FLOAT_EQ(r.truck.body->angularVelocity(), 0) << "only while enabled";
    r.s->SetModuleEnabled(true);
    // The hubs and wheels it carries hold the body back within a step; the
    // input set again before every step keeps it turning.
    for (int i = 0; i < 10; ++i) {
        const float before = r.truck.root->rotation();
        r.world.RunFrame(0.02);
        // More than 1 degree in 0.02 s means an average of over 50 degrees a second, in every
        // single step.
        EXPECT_GT(r.truck.root->rotation() - before, 1.0f) << "step " << i;
        EXPECT_GT(r.truck.body->angularVelocity(), 70) << "step " << i;
    }
    r.s->Rotate(0);
    // The hubs and wheels are stopped too, because their leftover motion would reach the body
    // through the joints and look like input.
    for (auto* b : r.truck.root->GetComponentsInChildren<engine::Rigidbody>()) {
        b->SetVelocity({});
        b->SetAngularVelocity(0);
    }
    r.world.RunFrame(0.02);
    r.world.RunFrame(0.02);
    EXPECT_NEAR(r.truck.body->angularVelocity(), 0, 5) << "no input leaves the body alone";
}

TEST(Gen2Suspension, TheAIRightsACarThatRollsBeyondAboutFiftyThreeDegrees) {
    struct Case {
        float q, input;
    };
    // The argument is the z part of the roll's quaternion, the sine of half the roll. The limit
    // lies at 0.45 and is not itself beyond it; the input has the opposite sign to the roll, so it
    // turns the car back.
    for (const Case& c : {Case{0.45f, 0}, Case{0.46f, -1}, Case{-0.45f, 0}, Case{-0.46f, 1}, Case{0, 0}, Case{1, -1}}) {
        SCOPED_TRACE(c.q);
        EXPECT_EQ(NEWCar2DSuspensionModuleBase::RightingInput(c.q), c.input);
    }
    struct Roll {
        float degrees, input;
    };
    // Half of 53 degrees has a sine of 0.446, inside the limit, and half of 54 has 0.454, outside
    // it. Angles past half a turn must be wrapped first: 306 is a roll of -54 and needs input 1,
    // while its unwrapped half angle would give a positive sine and the wrong direction.
    for (const Roll& c : {Roll{53, 0}, Roll{54, -1}, Roll{180, -1}, Roll{-54, 1}, Roll{307, 0}, Roll{306, 1}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(NEWCar2DSuspensionModuleBase::RightingInput(NEWCar2DSuspensionModuleBase::RollQuaternionZ(c.degrees)),
                  c.input);
    }
}

TEST(Gen2Suspension, OnItsSideTheAICarIsTurnedBackOntoItsWheels) {
    SuspensionRig r;
    r.Ground();
    r.truck.root->SetRotation(100);
    r.s->SetModuleEnabled(true);
    r.s->InitAI(r.truck.body, r.truck.wheels, 0);
    // The rig leaves this field alone, so 300 is the module's own starting value.
    EXPECT_FLOAT_EQ(r.s->RotationAcceleration, 300) << "Difficult 0 raises nothing";
    r.Seconds(3);
    const float roll = engine::WrapAngle(r.truck.root->rotation());
    // The car need not be level: 54 degrees is where the AI lets go, so coming to rest inside it
    // is what the righting rule promises.
    EXPECT_LT(std::fabs(roll), 54) << roll;
}

TEST(Gen2Suspension, ARivalRightsItselfAtTheRateOfItsDifficultyAppliedOnce) {
    // A rival on its roof, weightless, turned back by its AI for five steps:
    // how fast follows the difficulty the AI was given, applied when its
    // routine starts unless the module was set up with one already.
    struct Case {
        const char* name;
        int before;  ///< a difficulty applied before the AI starts, or -1
        int dif;
        float rate;
    };
    // Each step adds a tenth of 300, giving 330 and 360. In the last case the module already has
    // medium, so the AI's hard adds nothing and the rate stays at 330.
    const Case cases[] = {
        {"easy", -1, 0, 300},  {"medium", -1, 1, 330},  {"hard", -1, 2, 360},
        {"no step of its own", -1, 3, 300},  {"set up with medium before", 1, 2, 330},
    };
    // Filled by the easy case and used as the divisor for the others, so that case must stay first
    // in the table.
    float easyTurn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuspensionRig r;
        r.physics->SetGravity({0, 0});
        // From 150 there is room to measure: even at 360 degrees a second, five steps of 0.02 s
        // turn 36 degrees, down to 114, still far beyond the limit of about 54.
        r.truck.root->SetRotation(150);
        if (c.before >= 0) r.s->ChangeDifficult(c.before);
        r.s->SetModuleEnabled(true);
        r.s->InitAI(r.truck.body, r.truck.wheels, c.dif);
        EXPECT_FLOAT_EQ(r.s->RotationAcceleration, c.rate);
        const float start = r.truck.root->rotation();
        for (int i = 0; i < 5; ++i) r.world.RunFrame(0.02);
        EXPECT_EQ(r.s->direction, -1) << "still past the righting roll";
        // The rate is read again after five steps to catch a routine that raises it on each pass.
        EXPECT_FLOAT_EQ(r.s->RotationAcceleration, c.rate) << "applied once";
        const float turned = start - r.truck.root->rotation();
        ASSERT_GT(turned, 10) << "it turns back towards its wheels";
        if (c.dif == 0) easyTurn = turned;
        // Comparing with the easy turn cancels the hold that hubs and wheels have on the body in
        // every case. Medium should turn 330 / 300 = 1.1 times as far.
        EXPECT_NEAR(turned / easyTurn, c.rate / 300, 0.02) << turned;
    }
}

TEST(Gen2Suspension, TheIdleBounceRunsWhileEnabledAndOnlyOnce) {
    SuspensionRig r;
    r.physics->SetGravity({0, 0});
    r.s->Init(r.truck.body, r.truck.wheels);
    r.s->Init(r.truck.body, r.truck.wheels);  // a second shake would stop at once
    auto* spring = r.s->Springs[0].Get();
    r.world.RunFrame(0.02);
    EXPECT_FLOAT_EQ(spring->anchor().y, 0) << "not while disabled";
    r.s->SetModuleEnabled(true);
    r.world.RunFrame(0.02);
    // Two shakes running side by side would have moved the anchor by 0.03 in this step.
    EXPECT_NEAR(spring->anchor().y, 0.015f, 1e-5) << "one step of 0.015 a physics step, not two";
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        r.world.RunFrame(0.02);
        top = std::max(top, spring->anchor().y);
    }
    // Sixty steps of 0.015 come to 0.9 if they all go one way. A peak between 0.14 and 0.32 shows
    // that the anchor climbs well away from rest and then turns back.
    EXPECT_GT(top, 0.14f);
    EXPECT_LT(top, 0.32f);
}

}  // namespace
