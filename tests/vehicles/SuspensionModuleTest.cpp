// The suspension: the hubs it hangs the wheels on, its settings pass, the
// shared wheel material, rotation requests, the idle bounce and the rivals'
// balance routine.
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/modules/Car2DSuspensionModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DSuspensionModuleBase;
using vehicles_test::VehicleWorld;

/// A box body with two wheels under it, as a car template lays them out.
struct Rig : VehicleWorld {
    engine::Object* root = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::Rigidbody*> wheels;
    Car2DSuspensionModuleBase s;

    // The defaults leave the car hanging in the air at height 3 with nothing under it. A test that
    // needs contact passes a lower height and lays its own ground.
    explicit Rig(engine::Vec2 at = {0, 3}, float rotation = 0) {
        root = world.CreateObject("car");
        root->SetPosition(at);
        root->SetRotation(rotation);
        root->SetLayer(Layer("Car"));
        body = root->AddComponent<engine::Rigidbody>();
        auto* hull = world.CreateObject("Hull", root);
        hull->SetLayer(Layer("Car"));
        // In local coordinates the box spans 0.4 to 1.2 in height, while the wheels reach up to
        // 0.1 (centre -0.4, radius 0.5), so the hull and the wheels start 0.3 apart.
        hull->SetLocalPosition({0, 0.8f});
        hull->AddComponent<engine::BoxCollider>()->SetSize({3.6f, 0.8f});
        // The rear wheel is made first, so index 0 is the wheel at x = -1.3 and index 1 the one at
        // 1.3. The rival test counts on that order.
        for (float x : {-1.3f, 1.3f}) {
            auto* w = world.CreateObject(x < 0 ? "RearWheel" : "FrontWheel", root);
            w->SetLayer(Layer("Car"));
            w->SetLocalPosition({x, -0.4f});
            wheels.push_back(w->AddComponent<engine::Rigidbody>());
            w->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
        }
        // These are set before any test calls Init, because the tests read them back from the
        // bodies and joints it sets up. A Distance of 0.4, for instance, comes back as slider
        // limits of -0.2 and 0.2.
        s.BodyMass = 3;
        s.WheelMass = 0.5f;
        s.SpringMass = 0.3f;
        s.Distance = 0.4f;
        s.Frequency = 4;
        s.Damping = 0.5f;
        s.WheelsFriction = 0.9f;
        s.RotationAcceleration = 120;
    }
    // Picks the hubs by name among the root's direct children, in child order. Whether a hub is
    // active isn't asked, so a switched-off one still holds its place in the list.
    std::vector<engine::Object*> Hubs() const {
        std::vector<engine::Object*> out;
        for (auto* c : root->children())
            if (c->name() == "Hub") out.push_back(c);
        return out;
    }
};

TEST(SuspensionModule, HangsEveryWheelOnAHubWithASpringASliderAndAHinge) {
    Rig r;
    r.s.Init(r.body, r.wheels);
    auto hubs = r.Hubs();
    // These two checks must stop the test, since the loop below uses the hub's index for the
    // wheels as well.
    ASSERT_EQ(hubs.size(), 2u);
    ASSERT_EQ(r.s.Springs.size(), 2u);
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        auto* slider = hubs[i]->GetComponent<engine::SliderJoint>();
        auto* hinge = hubs[i]->GetComponent<engine::HingeJoint>();
        auto* spring = hubs[i]->GetComponent<engine::SpringJoint>();
        ASSERT_TRUE(slider && hinge && spring);
        EXPECT_EQ(slider->connectedBody(), r.body);
        // 90 degrees stands the slider's axis upright, so a hub moves up and down relative to the
        // body.
        EXPECT_FLOAT_EQ(slider->angle(), 90);
        EXPECT_TRUE(slider->useLimits());
        EXPECT_FLOAT_EQ(slider->limits().min, -0.2f);
        EXPECT_FLOAT_EQ(slider->limits().max, 0.2f);
        // Hub i must carry wheel i, so the hubs have to be created in the order in which the
        // wheels were handed over.
        EXPECT_EQ(hinge->connectedBody(), r.wheels[i]);
        EXPECT_FLOAT_EQ(spring->frequency(), 4) << "the start frequency";
        EXPECT_FLOAT_EQ(spring->dampingRatio(), 0.5f);
        EXPECT_FLOAT_EQ(hubs[i]->GetComponent<engine::Rigidbody>()->mass(), 0.3f);
        EXPECT_NEAR(engine::Vec2::Distance(hubs[i]->position(), r.wheels[i]->gameObject().position()), 0, 1e-4);
    }
    EXPECT_FLOAT_EQ(r.body->mass(), 3);
    EXPECT_FLOAT_EQ(r.wheels[0]->mass(), 0.5f);
}

TEST(SuspensionModule, ASecondInitKeepsTheHubsTheWheelsHangOn) {
    Rig r;
    r.s.Init(r.body, r.wheels);
    // The repeated call gets the same body and wheels. If it built its parts anew, there would be
    // four hubs and four springs.
    r.s.Init(r.body, r.wheels);
    EXPECT_EQ(r.Hubs().size(), 2u);
    EXPECT_EQ(r.s.Springs.size(), 2u);
}

TEST(SuspensionModule, HubsTravelWithinHalfTheDistanceEachWay) {
    // At height 1.4 the wheels' lowest points are at 1.4 - 0.4 - 0.5 = 0.5, so the car drops half
    // a unit before it touches the ground.
    Rig r({0, 1.4f});
    r.Ground(0);
    r.s.Init(r.body, r.wheels);
    // With the idle bounce off, the travel measured comes from the drop and the landing alone.
    r.s.isShake = false;
    float low = 0, high = 0;
    for (int i = 0; i < 120; ++i) {
        r.Frames(1);
        // The push comes after the 31st frame's step, so its effect shows in the readings from the
        // next pass on.
        if (i == 30) r.body->SetVelocity({0, -12});  // a hard landing
        for (auto* hub : r.Hubs()) {
            float t = hub->GetComponent<engine::SliderJoint>()->jointTranslation();
            low = std::min(low, t);
            high = std::max(high, t);
        }
    }
    // The 0.03 beyond each limit is slack for the physics step, which may overshoot a joint limit
    // slightly.
    EXPECT_GE(low, -0.2f - 0.03f);
    EXPECT_LE(high, 0.2f + 0.03f);
    // Without this check a slider stuck at 0 would pass both limits above.
    EXPECT_GT(high - low, 0.05f) << "the springs did work";
}

TEST(SuspensionModule, ALostSpringMakesTheSettingsPassCollectTheLiveOnesOnce) {
    Rig r;
    r.s.Init(r.body, r.wheels);
    // A spring on a switched-off hub counts as lost, although the object still exists.
    r.Hubs()[0]->SetActive(false);
    // 7 differs from the start frequency of 4, so finding it on the remaining spring proves that
    // the pass wrote to it after collecting.
    r.s.MaxFriquency = 7;
    r.s.UpdateSettings();  // must come back, applied to the live spring
    ASSERT_EQ(r.s.Springs.size(), 1u);
    EXPECT_FLOAT_EQ(r.s.Springs[0]->frequency(), 7);
    // Index 1 is still the live hub, because the inactive first one stays in the list. No frame
    // runs before the next pass, so the hub has to be gone at once.
    r.world.DestroyImmediate(r.Hubs()[1]);
    r.s.UpdateSettings();
    EXPECT_TRUE(r.s.Springs.empty());
}

TEST(SuspensionModule, EveryWheelSharesOneFreshMaterial) {
    Rig r;
    r.s.Init(r.body, r.wheels);
    auto first = r.s.wheelMaterial();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "InstanceWheelMaterilal");
    EXPECT_FLOAT_EQ(first->friction(), 0.9f);
    r.s.SetFrictionCoeficient(1.2f, 0.5f);
    auto second = r.s.wheelMaterial();
    // A change of friction puts a new material on the wheels instead of editing the old one. The
    // loop below compares the object itself, so a wheel left on the first material fails.
    EXPECT_NE(first, second);
    for (auto* w : r.wheels) EXPECT_EQ(w->gameObject().GetComponent<engine::CircleCollider>()->sharedMaterial(), second);
    EXPECT_FLOAT_EQ(second->friction(), 1.2f);
}

TEST(SuspensionModule, RotationRequestsSetTheBodysTurnWhileEnabled) {
    Rig r;
    // Without gravity the requests are what turns the body.
    r.physics->SetGravity({0, 0});
    r.s.Init(r.body, r.wheels);
    r.s.Rotate(1);
    EXPECT_FLOAT_EQ(r.body->angularVelocity(), 0) << "not enabled";
    r.s.Enabled = true;
    r.s.Rotate(-1);
    // The rate is the request times RotationAcceleration, -1 * 120, and it is on the body straight
    // after the call, with no frame in between.
    EXPECT_FLOAT_EQ(r.body->angularVelocity(), -120);
    r.Frames(3);
    r.s.Rotate(0);
    EXPECT_FLOAT_EQ(r.body->angularVelocity(), 0) << "a zero request stops the turn at once";
}

TEST(SuspensionModule, DifficultyStepsRaiseTheRotationRate) {
    // The module needs no body, wheels or Init for this, as only its own rate is changed. The
    // steps act on one running value, and the test checks just the total after all three.
    Car2DSuspensionModuleBase s;
    s.RotationAcceleration = 100;
    s.ChangeDifficult(1);
    s.ChangeDifficult(2);
    s.ChangeDifficult(5);
    EXPECT_NEAR(s.RotationAcceleration, 132, 1e-3);
}

TEST(SuspensionModule, TheIdleBounceRisesToAtMostThreeTenthsAndFallsBackToRest) {
    Rig r;
    r.s.Init(r.body, r.wheels);
    float top = 0;
    bool backDown = false;
    for (int i = 0; i < 200; ++i) {
        // The bounce is stepped by hand and no frame runs, so the loop's count of 200 doesn't
        // depend on the clock.
        r.s.ShakeStep();
        float y = r.s.Springs[0]->anchor().y;
        top = std::max(top, y);
        // The anchor starts at 0, so a return counts only after it has risen past 0.1. Otherwise
        // the flag could be set before any bounce.
        if (top > 0.1f && y <= 0.0f) backDown = true;
        EXPECT_GE(r.s.Springs[1]->anchor().y, -0.015f - 1e-6);
    }
    EXPECT_GE(top, 0.15f);
    EXPECT_LE(top, 0.3f + 0.015f);
    EXPECT_TRUE(backDown);
}

TEST(SuspensionModule, NoIdleBounceInTheGarageAndNoneWhileSwitchedOff) {
    for (bool garage : {true, false}) {
        SCOPED_TRACE(garage ? "garage" : "car select with the bounce off");
        Rig r;
        // An empty scene under the garage's name is enough, because the bounce depends on that
        // scene being loaded and not on its contents.
        r.world.scenes().Register("ShopNew 2", [](engine::World&) {});
        if (garage) {
            r.world.scenes().LoadScene("ShopNew 2", engine::LoadSceneMode::Additive);
            // The load is only queued by the call above. It has to be finished before Init so that
            // the module finds the garage there.
            r.world.scenes().ProcessPendingLoads();
        }
        r.s.isShake = garage;  // in the garage even a switched-on bounce never starts
        r.s.Init(r.body, r.wheels);
        r.Frames(20);
        EXPECT_FLOAT_EQ(r.s.Springs[0]->anchor().y, 0);
        if (!garage) {
            r.s.isShake = true;
            r.Frames(5);
            EXPECT_GT(r.s.Springs[0]->anchor().y, 0) << "it resumes once switched on";
        }
    }
}

TEST(SuspensionModule, AnUpsideDownRivalIsTurnedClockwiseUntilItsWheelsAreApartAgain) {
    Rig r;
    // Without gravity the car floats, so a turn seen later comes from the balance routine and not
    // from a fall.
    r.physics->SetGravity({0, 0});
    r.s.Enabled = true;
    r.s.InitAI(r.body, r.wheels, 0);
    EXPECT_EQ(r.s.frontwheel.Get(), r.wheels[1]) << "the wheel with the largest x at set-up";
    // The spacing at set-up is 1.3 - (-1.3) = 2.6.
    EXPECT_NEAR(r.s.StartDistance, 2.6f, 1e-3);
    EXPECT_FLOAT_EQ(r.s.RotationAcceleration, 120) << "difficulty 0 changes nothing";
    r.Frames(5);
    EXPECT_NEAR(engine::WrapAngle(r.root->rotation()), 0, 0.5) << "an upright rival is left alone";

    r.root->SetRotation(180);  // rolled over: the front wheel is left of the rear one
    r.Frames(20);
    // The half turn is taken off before wrapping, so the start reads as 0 and a clockwise turn as
    // negative: a rotation of 160 gives -20.
    float turned = engine::WrapAngle(r.root->rotation() - 180);
    EXPECT_LT(turned, -5) << "turned clockwise";
}

}  // namespace
