// Joints: slider limits and motor, hinge limits, moving spring anchors, wheel
// joints, breaking, and dying with their bodies.
#include "PhysicsScene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::Handle;
using engine::HingeJoint;
using engine::JointLimitState;
using engine::Rigidbody;
using engine::SliderJoint;
using engine::SpringJoint;
using physics_test::Scene;
using physics_test::Vec2;

// A 1 kg block on a slider fixed to the world. Translation is the world's
// relative to the block, so a block moving along +axis reads negative.
struct SliderCase {
    // Shown through SCOPED_TRACE, so that a failing check tells which row it came from.
    const char* name;
    float angle;
    // Signed like the joint's translation: a negative speed drives the translation down towards
    // -1, which moves the block along +axis.
    float motorSpeed;
    float maxForce;
    Vec2 expectedMove;
    // The limit as the joint sees it. A block at the far end of its travel has translation -1,
    // hence LowerLimit; one still at its start has translation 0, hence UpperLimit.
    JointLimitState expectedState;
};
// With limits {-1, 0} the block starts on the upper limit and has one metre to go. At speed -2
// that takes about half a second. The weak motor has 5 N against a weight of 9.81 N, so gravity
// keeps the block at the start, and the motor with speed +2 presses against the limit it already
// touches. On the 45 degree slope one metre of travel is 0.7071 on each axis.
const SliderCase kSliders[] = {
    {"motor lifts the block to the top of its travel", 90, -2, 1000, {0, 1}, JointLimitState::LowerLimit},
    {"motor pushes it sideways to the end", 0, -2, 1000, {1, 0}, JointLimitState::LowerLimit},
    {"along a slope", 45, -2, 1000, {0.7071f, 0.7071f}, JointLimitState::LowerLimit},
    {"a motor too weak to lift it", 90, -2, 5, {0, 0}, JointLimitState::UpperLimit},
    {"motor running the other way holds it at the start", 90, 2, 1000, {0, 0}, JointLimitState::UpperLimit},
};

TEST(SliderJoint, MotorDrivesToTheLimitAndStaysThere) {
    for (const auto& c : kSliders) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so that no block or joint is carried over into the next.
        Scene s;
        Rigidbody* block = s.Box({2, 3});
        auto* slider = block->gameObject().AddComponent<SliderJoint>();
        slider->SetAngle(c.angle);
        slider->SetUseLimits(true);
        // The range takes in 0, the translation at the start, so no limit is violated before the
        // motor runs.
        slider->SetLimits({-1, 0});
        slider->SetUseMotor(true);
        slider->SetMotor({c.motorSpeed, c.maxForce});
        // 75 steps, about three times what a 1 m trip at 2 m/s needs, so the block has come to
        // rest against its limit.
        s.Seconds(1.5);
        Vec2 moved = block->position() - Vec2{2, 3};
        EXPECT_NEAR(moved.x, c.expectedMove.x, 0.02f);
        EXPECT_NEAR(moved.y, c.expectedMove.y, 0.02f);
        EXPECT_NEAR(block->rotation(), 0.0f, 0.1f) << "a slider does not let the block turn";
        EXPECT_EQ(slider->limitState(), c.expectedState);
        s.Seconds(0.5);
        // The motor is still running here. The block must neither creep past the limit nor bounce
        // off it.
        EXPECT_NEAR((block->position() - Vec2{2, 3} - c.expectedMove).Length(), 0.0f, 0.02f) << "and stays";
    }
}

TEST(HingeJoint, LimitsStopTheSwing) {
    Scene s;
    // Two metres long and centred at x = 1, so its left end lies on the world's origin. The pivot
    // check below relies on that.
    Rigidbody* bar = s.Box({1, 0}, {2, 0.2f});
    auto* hinge = bar->gameObject().AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0});  // the pivot at the bar's left end, at the world's origin
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    // About 7 rad/s, or 8 degrees in one step. Gravity alone would swing the bar downwards, so the
    // upper end of the range needs this push.
    bar->SetAngularVelocity(400);  // enough to swing far past 30 degrees
    // Speed is angular speed times radius: 400 degrees a second is 6.98 rad/s, which at 1 m gives
    // 6.98 m/s upwards. With it the left end starts at rest, 6.98 - 6.98 = 0. Spin alone would
    // make the joint fight the pivot's own motion in the first step.
    bar->SetVelocity({0, 400 * engine::kDegToRad});  // its centre, a metre from the pivot
    float widest = 0;
    // Latched over the loop, because gravity pulls the bar away from the upper end again and the
    // final state would not show the visit.
    bool reachedUpper = false;
    // Two seconds, checked after each step, since an overshoot or a slipping pivot may last a
    // single step. The absolute value in widest covers the upper and the lower end alike.
    for (int i = 0; i < 100; ++i) {
        s.Steps(1);
        widest = std::max(widest, std::fabs(bar->rotation()));
        // The bar turns counter-clockwise: the world turns clockwise relative to it.
        reachedUpper = reachedUpper || hinge->limitState() == JointLimitState::LowerLimit;
        // The bar's left end in world coordinates. The pivot is the origin, so its length is the
        // distance by which the joint has drifted.
        EXPECT_NEAR(bar->GetRelativePoint({-1, 0}).Length(), 0.0f, 0.01f) << "the pivot holds";
    }
    // The two bounds belong together: above 29 shows that the bar got to a limit, below 31 that it
    // was stopped there.
    EXPECT_GT(widest, 29.0f);
    EXPECT_LT(widest, 31.0f);
    EXPECT_TRUE(reachedUpper);
}

TEST(HingeJoint, MotorTurnsTheConnectedBodyAtItsSpeed) {
    Scene s;
    // Without gravity the motor is what sets the wheel's speed.
    s.physics->SetGravity({0, 0});
    Rigidbody* hub = s.Box({0, 0}, {0.2f, 0.2f}, "hub");
    // A kinematic hub is not turned by the motor's reaction. Its angular velocity stays 0, so the
    // wheel's speed in the world equals its speed relative to the hub and both checks below can
    // expect -360.
    hub->SetKinematic(true);
    Rigidbody* wheel = s.Box({0, 0}, {0.8f, 0.8f}, "wheel");
    auto* hinge = hub->gameObject().AddComponent<HingeJoint>();
    // Here the joint sits on the hub and the wheel is the connected body, so the motor's sign is
    // the wheel's own direction of turning. In the slider test the world is on that side, and the
    // signs come out reversed.
    hinge->SetConnectedBody(wheel);
    hinge->SetUseMotor(true);
    hinge->SetMotor({-360, 1000});
    s.Seconds(0.5);
    EXPECT_NEAR(wheel->angularVelocity(), -360.0f, 1.0f) << "clockwise, relative to the hub";
    EXPECT_NEAR(hinge->jointSpeed(), -360.0f, 1.0f);
}

TEST(SpringJoint, BodyFollowsAnAnchorMovedAtRunTime) {
    Scene s;
    Rigidbody* weight = s.Box({0, 0}, {0.5f, 0.5f});
    auto* spring = weight->gameObject().AddComponent<SpringJoint>();
    // Keeps the joint from working out a rest length of its own, so that the one set next stands.
    spring->SetAutoConfigureDistance(false);
    // Nearly zero, so the distance at which the weight settles is practically the sag alone.
    spring->SetDistance(0.001f);
    spring->SetConnectedAnchor({0, 0});  // a world point
    spring->SetFrequency(5);
    // Critical damping: the weight settles without swinging, and at 5 Hz one second is ample for
    // that.
    spring->SetDampingRatio(1);
    s.Seconds(1);
    // In balance k * x = m * g with k = m * (2 pi f)^2, so the mass cancels out. For 5 Hz this is
    // 9.81 / 31.4^2, about 0.0099 m.
    const float sag = 9.81f / std::pow(2 * engine::kPi * 5, 2.0f);
    EXPECT_NEAR(weight->position().y, -sag, 0.01f);
    spring->SetAnchor({0, 0.3f});  // the point of the weight held by the spring moves up
    s.Seconds(1);
    // The spring pulls the held point, not the centre, to the world anchor. With that point 0.3 m
    // above the centre, the weight comes to rest about 0.31 m below the origin.
    EXPECT_NEAR(weight->position().y, -0.3f - sag, 0.01f);
}

// A weight hung on a spring settles g / (2 pi f)^2 below its anchor, whatever
// it weighs: the stiffness follows the weight's mass, and the frequency and
// damping set at run time, on a spring joint as on a wheel's suspension.
struct Hanging {
    // Owns the world in which the weight and the joint live. The raw pointers here and inside
    // setSpring are good for as long as this member is.
    Scene s;
    Rigidbody* weight = nullptr;
    // Hides the different setters of the two joint types, so that one table of changes serves
    // both. Filled in by the HangOn functions.
    std::function<void(float hertz, float damping)> setSpring;
    // Height of the weight with no load on the spring. The test records it before the first step;
    // Sag means nothing until then.
    float anchorY = 0;
    // Positive when the weight is below its unloaded height.
    float Sag() const { return anchorY - weight->position().y; }
};

// Puts the weight's centre right on the world anchor, so it starts with no sag and drops to its
// balance point. Both HangOn functions share this signature so that a test can loop over them.
void HangOnSpring(Hanging& h, float hertz, float damping) {
    h.weight = h.s.Box({0, 0}, {0.5f, 0.5f}, "weight");
    auto* spring = h.weight->gameObject().AddComponent<SpringJoint>();
    spring->SetAutoConfigureDistance(false);
    spring->SetDistance(0.001f);
    spring->SetConnectedAnchor({0, 0});
    // Captures the joint's pointer by value: setSpring may be called while the joint exists, and
    // not after.
    h.setSpring = [spring](float f, float d) {
        spring->SetFrequency(f);
        spring->SetDampingRatio(d);
    };
    h.setSpring(hertz, damping);
}

// The same experiment turned round: a fixed chassis at y = 1 carries the wheel, and the wheel is
// the weight. Its local offset of -1 puts it at y = 0, the height used by HangOnSpring.
void HangOnWheelJoint(Hanging& h, float hertz, float damping) {
    Rigidbody* chassis = h.s.Box({0, 1}, {2, 0.4f}, "chassis");
    // A kinematic chassis neither falls nor recoils, so the wheel's height alone gives the sag.
    chassis->SetBodyType(engine::BodyType::Kinematic);
    auto* wheelObject = h.s.world.CreateObject("wheel", &chassis->gameObject());
    wheelObject->SetLocalPosition({0, -1});
    h.weight = wheelObject->AddComponent<Rigidbody>();
    wheelObject->AddComponent<engine::CircleCollider>()->SetRadius(0.3f);
    auto* joint = chassis->gameObject().AddComponent<engine::WheelJoint>();
    // The same point as the wheel's centre, so the suspension starts unloaded.
    joint->SetAnchor({0, -1});
    joint->SetConnectedBody(h.weight);
    // The suspension takes damping before frequency, the reverse of setSpring's order. The angle
    // of 90 makes the axis vertical, the direction in which Sag measures.
    h.setSpring = [joint](float f, float d) { joint->SetSuspension({d, f, 90}); };
    h.setSpring(hertz, damping);
    h.weight->SetSleepingAllowed(false);  // a new suspension does not wake the wheel
}

struct SpringChange {
    const char* name;
    std::function<void(Hanging&)> change;
    float hertzAfter;  // the sag afterwards is that of this frequency
};
// At 2 Hz the sag is 9.81 / 12.57^2, about 0.062 m, and at 1 Hz four times that, 0.248 m. A change
// of mass must leave it at 0.062: with a stiffness fixed at the start, the weight made four times
// as heavy would sink to 0.248.
const SpringChange kSpringChanges[] = {
    {"the weight four times as heavy", [](Hanging& h) { h.weight->SetMass(4 * h.weight->mass()); }, 2},
    {"the weight a quarter as heavy", [](Hanging& h) { h.weight->SetMass(h.weight->mass() / 4); }, 2},
    {"the frequency halved", [](Hanging& h) { h.setSpring(1, 1); }, 1},
    {"heavier, then the frequency halved",
     [](Hanging& h) {
         h.weight->SetMass(3 * h.weight->mass());
         // Lets the new mass come into play before the frequency changes. If the new stiffness
         // were still worked out from the old mass, the sag would be three times too large, about
         // 0.75 m instead of 0.248.
         h.s.Steps(5);
         h.setSpring(1, 1);
     },
     1},
    {"the frequency halved and set back", [](Hanging& h) {
         h.setSpring(1, 1);
         // Steps between the two settings, so that 1 Hz really acts before it is taken back.
         h.s.Steps(5);
         h.setSpring(2, 1);
     }, 2},
};

TEST(SpringJoint, StiffnessFollowsTheMassesAndTheSettings) {
    const auto sagOf = [](float hertz) { return 9.81f / std::pow(2 * engine::kPi * hertz, 2.0f); };
    for (auto hang : {&HangOnSpring, &HangOnWheelJoint}) {
        for (const auto& c : kSpringChanges) {
            SCOPED_TRACE(std::string(hang == &HangOnSpring ? "spring joint: " : "wheel joint: ") + c.name);
            Hanging h;
            hang(h, 2, 1);
            // Read before any step has run, while the spring is still unloaded.
            h.anchorY = h.weight->position().y;
            h.s.Seconds(2);
            // A wrong sag at the start would make the check after the change meaningless, so the
            // test stops here.
            ASSERT_NEAR(h.Sag(), sagOf(2), 0.01f);
            c.change(h);
            h.s.Seconds(3);
            EXPECT_NEAR(h.Sag(), sagOf(c.hertzAfter), 0.01f);
        }
    }
}

TEST(SpringJoint, DampingSetAtRunTimeStillsTheSwing) {
    // Two weights kicked alike on undamped springs, one of them damped
    // critically once it hangs: it comes to rest while the other swings on.
    const auto swing = [](void (*hang)(Hanging&, float, float), bool damped) {
        Hanging h;
        hang(h, 2, 0);
        // Runs the spring undamped for a step, so that the damping set next is a change to a
        // working joint and not part of its setup.
        h.s.Steps(1);
        if (damped) h.setSpring(2, 1);
        // Taken in both runs, so that the damped and the free weight are kicked at the same
        // moment.
        h.s.Steps(1);
        h.weight->SetVelocity({0, -2});
        // One full period at 2 Hz. Critical damping cuts the motion to well under a hundredth in
        // that time, while the free weight has lost little.
        h.s.Seconds(0.5);
        float fastest = 0;
        for (int i = 0; i < 13; ++i) {  // half a swing
            h.s.Steps(1);
            // Speed peaks once in each half period, and 13 steps are 0.26 s against a half period
            // of 0.25 s. The window therefore holds a peak wherever in the swing it begins.
            fastest = std::max(fastest, std::fabs(h.weight->velocity().y));
        }
        return fastest;
    };
    for (auto hang : {&HangOnSpring, &HangOnWheelJoint}) {
        SCOPED_TRACE(hang == &HangOnSpring ? "spring joint" : "wheel joint");
        const float free = swing(hang, false);
        // Shows that the undamped weight really swings. Otherwise the ratio checked next would
        // compare two near-zero speeds.
        EXPECT_GT(free, 0.5f);
        EXPECT_LT(swing(hang, true), 0.1f * free);
    }
}

TEST(WheelJoint, MotorsDriveACartOnItsSuspension) {
    Scene s;
    s.Ground();
    Rigidbody* chassis = s.Box({0, 1.3f}, {2, 0.4f}, "chassis");
    std::vector<engine::WheelJoint*> joints;
    for (float x : {-0.8f, 0.8f}) {
        auto* wheelObject = s.world.CreateObject("wheel", &chassis->gameObject());
        // World height 1.3 - 0.8 = 0.5. With a radius of 0.4 the wheels start 0.1 m above the
        // ground and drop onto it.
        wheelObject->SetLocalPosition({x, -0.8f});
        auto* wheel = wheelObject->AddComponent<Rigidbody>();
        wheelObject->AddComponent<engine::CircleCollider>()->SetRadius(0.4f);
        auto* joint = chassis->gameObject().AddComponent<engine::WheelJoint>();
        // The wheel's centre as seen from the chassis. It must match the local position above, or
        // the joint would start under strain.
        joint->SetAnchor({x, -0.8f});
        joint->SetConnectedBody(wheel);
        joint->SetUseMotor(true);
        // Clockwise, which rolls the cart towards +x.
        joint->SetMotor({-180, 100});
        joints.push_back(joint);
    }
    s.Seconds(1.5);
    for (auto* j : joints) EXPECT_NEAR(j->jointSpeed(), -180.0f, 5.0f);
    EXPECT_GT(chassis->position().x, 1.0f) << "half a turn a second of a 0.4 m wheel rolls 1.26 m/s";
    // Rolling from the very start would give 1.26 * 1.5 = 1.89 m. The short drop and the run-up
    // take some of that away, and going beyond 2 m would mean the cart was not merely rolling.
    EXPECT_LT(chassis->position().x, 2.0f);
    EXPECT_NEAR(chassis->rotation(), 0.0f, 2.0f);
}

// A joint dies with either body; its handle then answers null.
struct DeathCase {
    const char* name;
    // Receives the body that carries the joint first and the connected one second.
    std::function<void(Scene&, Rigidbody* own, Rigidbody* connected)> kill;
};
// Both ends of the joint, whole objects as well as the Rigidbody component alone, and one
// destruction that is immediate instead of queued.
const DeathCase kDeaths[] = {
    {"its own body's object destroyed", [](Scene& s, Rigidbody* own, Rigidbody*) { s.world.Destroy(&own->gameObject()); }},
    {"the connected body's object destroyed",
     [](Scene& s, Rigidbody*, Rigidbody* connected) { s.world.Destroy(&connected->gameObject()); }},
    {"the connected Rigidbody component destroyed",
     [](Scene& s, Rigidbody*, Rigidbody* connected) { s.world.Destroy(connected); }},
    {"its own Rigidbody component destroyed", [](Scene& s, Rigidbody* own, Rigidbody*) { s.world.Destroy(own); }},
    {"the connected body's object destroyed at once",
     [](Scene& s, Rigidbody*, Rigidbody* connected) { s.world.DestroyImmediate(&connected->gameObject()); }},
};

TEST(Joint, HandleAnswersGoneOnceABodyDies) {
    for (const auto& c : kDeaths) {
        SCOPED_TRACE(c.name);
        Scene s;
        Rigidbody* anchor = s.Box({0, 5}, {0.5f, 0.5f}, "anchor");
        anchor->SetKinematic(true);
        Rigidbody* hanging = s.Box({0, 3}, {0.5f, 0.5f}, "hanging");
        auto* hinge = hanging->gameObject().AddComponent<HingeJoint>();
        // Local to the hanging body: 3 + 2 = 5, the centre of the anchor body, so the joint starts
        // at rest.
        hinge->SetAnchor({0, 2});
        hinge->SetConnectedBody(anchor);
        Handle<HingeJoint> handle = hinge;
        // The raw pointer may dangle after kill, so the body is looked up through this handle from
        // then on.
        Handle<Rigidbody> hangingHandle = hanging;
        s.Seconds(0.5);
        // Proves that the joint was holding, without which its death would show nothing.
        ASSERT_NEAR(hanging->position().y, 3.0f, 0.02f);
        c.kill(s, hanging, anchor);
        // Gives the queued destructions a frame in which to happen.
        s.Steps(1);
        EXPECT_FALSE(handle);
        // Empty where the hanging body itself was destroyed. If it lives on, half a second of free
        // fall takes it down more than 1.2 m, from 3 to below 1.8.
        if (Rigidbody* h = hangingHandle.Get()) {
            s.Seconds(0.5);
            EXPECT_LT(h->position().y, 2.0f) << "no longer held";
        }
    }
}

TEST(Joint, BreaksWhenPulledHarderThanItsBreakForce) {
    for (float breakForce : {5.0f, 50.0f}) {
        SCOPED_TRACE(breakForce);
        Scene s;
        Rigidbody* weight = s.Box({0, 0}, {0.5f, 0.5f});  // 1 kg: 9.81 N
        auto* hinge = weight->gameObject().AddComponent<HingeJoint>();
        hinge->SetAnchor({0, 1});
        // The load at rest is the weight's 9.81 N, so 5 must give way and 50 must hold.
        hinge->SetBreakForce(breakForce);
        Handle<HingeJoint> handle = hinge;
        s.Seconds(0.5);
        EXPECT_EQ(static_cast<bool>(handle), breakForce > 9.81f);
        // Half a second of free fall is about 1.2 m, so -0.5 clearly tells a dropped weight from a
        // held one.
        EXPECT_EQ(weight->position().y < -0.5f, breakForce < 9.81f);
    }
}

TEST(Joint, SwitchedOffJointLetsGoAndHoldsAgainWhenBackOn) {
    Scene s;
    Rigidbody* weight = s.Box({0, 0}, {0.5f, 0.5f});
    auto* hinge = weight->gameObject().AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 1});
    s.Seconds(0.2);
    hinge->SetEnabled(false);
    s.Seconds(0.3);
    float y = weight->position().y;
    // Free fall over 0.3 s is about 0.44 m. The height is kept in y as the place where the joint
    // must take hold again.
    EXPECT_LT(y, -0.3f);
    hinge->SetEnabled(true);
    // Takes away the speed gained in the fall, so that the joint holds a resting weight.
    weight->SetVelocity({0, 0});
    s.Seconds(0.5);
    EXPECT_NEAR(weight->position().y, y, 0.02f) << "held where it was when the joint came back";
}

TEST(Joint, NeedsARigidbodyOnItsObject) {
    // Declared before the scene, so it is already listening when the scene is built and still
    // listening when the scene is torn down.
    physics_test::LogCapture log;
    Scene s;
    auto* o = s.world.CreateObject("lonely");
    auto* hinge = o->AddComponent<HingeJoint>();
    // Several steps, because a joint that retried each step would repeat its error.
    s.Steps(3);
    EXPECT_FALSE(hinge->simulated());
    // Must stop the test on failure, as the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u) << "said once";
    EXPECT_NE(log.errors[0].find("lonely"), std::string::npos);
}

}  // namespace
