// Bodies: resting on terrain, following their objects, hand-set mass, forces.
#include "PhysicsScene.h"
#include "engine/physics/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using engine::BodyType;
using engine::ChainCollider;
using engine::ForceMode;
using engine::Rigidbody;
using physics_test::Scene;
using physics_test::Vec2;

// Box2D chains are one-sided; the adapter turns them so their solid side is up
// (or out, for loops), whichever way the content's points run.
struct ChainCase {
    const char* name;
    std::vector<Vec2> points;
    bool loop;
};
const ChainCase kChains[] = {
    {"a line running left to right", {{-20, 0}, {20, 0}}, false},
    {"a line running right to left", {{20, 0}, {-20, 0}}, false},
    {"hills running left to right", {{-20, 2}, {-10, 0}, {0, 0}, {5, 0}, {10, 1}, {20, 3}}, false},
    {"hills running right to left", {{20, 3}, {10, 1}, {5, 0}, {0, 0}, {-10, 0}, {-20, 2}}, false},
    {"a loop drawn clockwise", {{-20, 0}, {-20, -5}, {20, -5}, {20, 0}}, true},
    {"a loop drawn counter-clockwise", {{-20, 0}, {20, 0}, {20, -5}, {-20, -5}}, true},
};

TEST(Rigidbody, BoxComesToRestOnChainTerrainWhicheverWayItRuns) {
    for (const auto& c : kChains) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.world.CreateObject("terrain")->AddComponent<ChainCollider>()->SetPoints(c.points, c.loop);
        Rigidbody* box = s.Box({0.2f, 1.5f});
        s.Seconds(2);
        EXPECT_NEAR(box->gameObject().position().y, 0.5f, 0.03f);
        EXPECT_NEAR(box->gameObject().position().x, 0.2f, 0.03f);
        EXPECT_LT(box->velocity().Length(), 0.05f);
    }
}

TEST(Rigidbody, ObjectFollowsTheBodyAndATeleportKeepsTheVelocity) {
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* body = s.Box({0, 0});
    body->SetAngularDrag(0);
    body->SetVelocity({3, 0});
    body->SetAngularVelocity(90);
    s.Steps(50);  // one second
    EXPECT_NEAR(body->gameObject().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body->gameObject().rotation(), 90.0f, 0.5f);

    body->gameObject().SetPosition({-10, 4});
    s.Steps(1);
    EXPECT_NEAR(body->position().x, -10 + 3 * 0.02f, 1e-4f) << "teleported, then moved one step";
    EXPECT_NEAR(body->position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
}

TEST(Rigidbody, ObjectRotationIsWrappedButTheBodyTurnsOn) {
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* body = s.Box({0, 0});
    body->SetAngularDrag(0);
    body->SetAngularVelocity(-180);
    s.Steps(50);
    EXPECT_NEAR(body->rotation(), -180.0f, 0.5f);
    EXPECT_NEAR(body->gameObject().rotation(), 180.0f, 0.5f) << "the object's rotation lies in [0, 360)";
}

TEST(Rigidbody, DrawPoseInterpolatesBetweenTheLastTwoSteps) {
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* body = s.Box({0, 0});
    body->SetVelocity({10, 0});
    s.Steps(1);
    s.world.RunFrame(0.01);  // half a step: no physics step in this frame
    EXPECT_NEAR(s.world.time().fixedAlpha, 0.5, 1e-6);
    EXPECT_NEAR(body->DrawPose().position.x, 0.1f, 1e-4f);
    EXPECT_NEAR(body->InterpolatedPose(1).position.x, 0.2f, 1e-4f);
}

TEST(Rigidbody, ChildBodyIsWrittenAfterItsMovingParent) {
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* parent = s.Box({0, 0}, {1, 1}, "parent");
    auto* childObject = s.world.CreateObject("child", &parent->gameObject());
    childObject->SetLocalPosition({2, 0});
    auto* child = childObject->AddComponent<Rigidbody>();
    parent->SetVelocity({5, 0});  // the child stands still in the world
    s.Steps(25);
    EXPECT_NEAR(parent->gameObject().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(childObject->position().x, 2.0f, 1e-3f) << "a child body is not dragged by its parent object";
    EXPECT_NEAR(child->position().x, 2.0f, 1e-3f);
}

TEST(Rigidbody, BodiesAreWrittenByDepthWhicheverWasMadeFirst) {
    // The grandchild's body is made before its parent's: written in the
    // order they were made, its object would be dragged by its parent's
    // write after its own.
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* top = s.Box({0, 0}, {1, 1}, "top");
    auto* middleObject = s.world.CreateObject("middle", &top->gameObject());
    middleObject->SetLocalPosition({2, 0});
    auto* bottomObject = s.world.CreateObject("bottom", middleObject);
    bottomObject->SetLocalPosition({0, 2});
    auto* bottom = bottomObject->AddComponent<Rigidbody>();
    auto* middle = middleObject->AddComponent<Rigidbody>();
    top->SetVelocity({5, 0});
    middle->SetVelocity({0, 3});  // the bottom one stands still in the world
    s.Steps(25);
    EXPECT_NEAR(middleObject->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(middleObject->position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(bottom->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(bottom->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(bottomObject->position().x, bottom->position().x, 1e-4f);
    EXPECT_NEAR(bottomObject->position().y, bottom->position().y, 1e-4f) << "written after the middle body moved it";
}

TEST(Rigidbody, ASleepingChildBodyIsWrittenWhileWhatIsAboveItMoves) {
    // A sleeping body's object is left alone only while nothing above it
    // moves: under a moving body (or an object moved by hand) it is put
    // back where its body is, step after step.
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* parent = s.Box({0, 0}, {1, 1}, "parent");
    parent->SetSleepingAllowed(false);
    auto* frame = s.world.CreateObject("frame", &parent->gameObject());
    auto* childObject = s.world.CreateObject("child", frame);
    childObject->SetLocalPosition({3, 1});
    auto* child = childObject->AddComponent<Rigidbody>();
    s.Seconds(2);
    ASSERT_TRUE(child->IsSleeping());
    parent->SetVelocity({4, 0});
    for (int step = 0; step < 20; ++step) {
        s.Steps(1);
        ASSERT_TRUE(child->IsSleeping());
        EXPECT_NEAR(childObject->position().x, 3.0f, 1e-3f) << "step " << step;
        EXPECT_NEAR(childObject->position().y, 1.0f, 1e-3f) << "step " << step;
    }
    parent->SetVelocity({0, 0});
    s.Steps(3);
    const Vec2 resting = childObject->position();
    frame->SetLocalRotation(90);  // by hand: the child's object is carried off, and its body with it
    s.Steps(3);
    EXPECT_NEAR(childObject->position().x, child->position().x, 1e-4f);
    EXPECT_NEAR(childObject->position().y, child->position().y, 1e-4f);
    EXPECT_GT(Vec2::Distance(resting, childObject->position()), 1.0f);
}

TEST(Rigidbody, WrappedAnglesAreFmodsToTheBit) {
    // What an object is given: fmod's remainder, one turn added when negative.
    const float angles[] = {0.0f,    -0.0f,    1e-8f,     -1e-8f,   359.99997f, 360.0f,   -360.0f, -359.99997f,
                            720.25f, -720.25f, 1234567.f, -98765.4f, 180.0f,    -180.0f,  std::nanf("")};
    for (float a : angles) {
        float r = std::fmod(a, 360.0f);
        if (r < 0) r += 360.0f;
        const float got = engine::Wrap360(a);
        EXPECT_EQ(std::memcmp(&got, &r, sizeof r), 0) << a << " gave " << got << ", fmod " << r;
    }
}

// Forces asked for in frames without a physics step add up until the next one.
TEST(Rigidbody, ForcesAddUpUntilTheNextStep) {
    Scene s;
    s.physics->SetGravity({0, 0});
    Rigidbody* body = s.Box({0, 0});
    s.Steps(1);
    for (int i = 0; i < 3; ++i) {
        body->AddForce({10, 0});
        s.world.RunFrame(0.005);  // too short for a step
    }
    EXPECT_EQ(body->velocity().x, 0.0f);
    s.world.RunFrame(0.005);  // the accumulator reaches 0.02
    EXPECT_NEAR(body->velocity().x, 30 * 0.02f, 1e-5f);
    s.Steps(1);
    EXPECT_NEAR(body->velocity().x, 30 * 0.02f, 1e-5f) << "the next step starts with no force left over";
    body->AddForce({2, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 0.6f + 2.0f, 1e-5f) << "an impulse acts at once";
}

// Box2D recomputes mass from the shapes on type switches and rotation
// freezes; a mass, centre and inertia set by hand must survive them.
struct MassCase {
    const char* name;
    std::function<void(Scene&, Rigidbody*)> change;
};
const MassCase kMassCases[] = {
    {"rotation frozen", [](Scene&, Rigidbody* b) { b->SetFreezeRotation(true); }},
    {"rotation frozen and freed", [](Scene&, Rigidbody* b) { b->SetFreezeRotation(true); b->SetFreezeRotation(false); }},
    {"kinematic, then dynamic", [](Scene&, Rigidbody* b) { b->SetKinematic(true); b->SetKinematic(false); }},
    {"static, then dynamic", [](Scene&, Rigidbody* b) { b->SetBodyType(BodyType::Static); b->SetBodyType(BodyType::Dynamic); }},
    {"kinematic for a step, then dynamic",
     [](Scene& s, Rigidbody* b) { b->SetKinematic(true); s.Steps(1); b->SetKinematic(false); }},
    {"a second collider added",
     [](Scene& s, Rigidbody* b) {
         auto* extra = s.world.CreateObject("extra", &b->gameObject());
         extra->SetLocalPosition({1, 0});
         extra->AddComponent<engine::BoxCollider>();
         s.Steps(1);
     }},
};

TEST(Rigidbody, HandSetMassAndCentreSurviveFreezesAndTypeSwitches) {
    for (const auto& c : kMassCases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.physics->SetGravity({0, 0});
        Rigidbody* body = s.Box({0, 0});  // 1 m² at density 1: Box2D alone would say 1 kg
        body->SetMass(5);
        body->SetCenterOfMass({0.3f, 0});
        s.Steps(1);
        c.change(s, body);
        s.Steps(1);
        EXPECT_FLOAT_EQ(body->mass(), 5);
        Vec2 centre = body->position() + engine::Rotate({0.3f, 0}, body->rotation());
        body->AddForceAtPosition({0, 10}, centre, ForceMode::Impulse);
        EXPECT_NEAR(body->velocity().y, 2.0f, 1e-4f) << "10 N s on 5 kg";
        EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-3f) << "pushed through its centre of mass, it does not turn";
    }
}

TEST(Rigidbody, AutomaticMassFollowsTheColliders) {
    Scene s;
    Rigidbody* body = s.Box({0, 0}, {2, 3});
    body->SetUseAutoMass(true);
    s.Steps(1);
    EXPECT_NEAR(body->mass(), 6.0f, 1e-3f);
    body->SetMass(2);
    EXPECT_FALSE(body->useAutoMass());
    EXPECT_FLOAT_EQ(body->mass(), 2);
}

TEST(Rigidbody, SwitchedOffBodyLeavesTheWorldAndComesBackWhereItsObjectIs) {
    Scene s;
    s.Ground();
    Rigidbody* body = s.Box({0, 5});
    s.Steps(5);
    body->gameObject().SetActive(false);
    float y = body->gameObject().position().y;
    s.Steps(20);
    EXPECT_EQ(body->gameObject().position().y, y) << "no simulation while switched off";
    body->gameObject().SetPosition({3, 2});
    body->gameObject().SetActive(true);
    s.Steps(1);
    EXPECT_NEAR(body->position().x, 3.0f, 1e-4f);
    body->SetSimulated(false);
    y = body->position().y;
    s.Steps(10);
    EXPECT_EQ(body->position().y, y) << "not simulated";
}

TEST(Rigidbody, KinematicMovePositionTravelsOverOneStep) {
    Scene s;
    Rigidbody* pusher = s.Box({0, 0}, {1, 1}, "pusher");
    pusher->SetKinematic(true);
    Rigidbody* pushed = s.Box({1.2f, 0}, {1, 1}, "pushed");
    pushed->SetGravityScale(0);
    pusher->MovePosition({0.5f, 0});
    s.Steps(1);
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher->velocity().x, 0.0f, 1e-6f) << "the move's speed is not kept";
    s.Steps(1);
    EXPECT_GT(pushed->velocity().x + pushed->position().x - 1.2f, 0.0f) << "what it met was pushed";
}

}  // namespace
