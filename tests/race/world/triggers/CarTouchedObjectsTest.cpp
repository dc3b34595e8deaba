// Level objects that react to the player's car, and only to it.
#include "race/world/triggers/AwakePhysIfCar.h"
#include "race/world/triggers/CarDestroy.h"
#include "race/world/triggers/DestroyIfCar.h"
#include "race/world/activation/ObjectsActivator.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using namespace grumbold;

// A world with physics for calling the trigger and collision handlers by hand, with no real
// contact needed. Each test picks who touches a prop through the tag given to Part, since the tag
// is what the reactions depend on.
struct Props {
    engine::World world;
    engine::Physics* physics = world.AddSubsystem<engine::Physics>();
    engine::Collider* Part(const char* tag) {
        auto* o = world.CreateObject(tag);
        o->SetTag(tag);
        // Far from the props, which stand at the origin, so that the physics step makes no contact
        // of its own beside the calls made by hand.
        o->SetPosition({-100, 100});
        return o->AddComponent<engine::BoxCollider>();
    }
    // Fills in only the other collider, its object and the relative velocity; everything else in
    // the collision keeps its default.
    engine::Collision Hit(engine::Collider* by, float speed) {
        engine::Collision c;
        c.collider = by;
        c.gameObject = &by->gameObject();
        c.relativeVelocity = {0, speed};
        return c;
    }
};

TEST(CarTouchedObjects, ARivalEnteringTheTriggersDoesNothing) {
    Props p;
    auto* rival = p.Part("CarEnemy");
    auto* wake = p.world.CreateObject("wake")->AddComponent<AwakePhysIfCar>();
    auto* frozen = p.world.CreateObject("rock")->AddComponent<engine::Rigidbody>();
    frozen->SetKinematic(true);
    wake->KinematicObjects.emplace_back(frozen);
    auto* gone = p.world.CreateObject("gone")->AddComponent<DestroyIfCar>();
    wake->OnTriggerEnter(*rival);
    gone->OnTriggerEnter(*rival);
    EXPECT_TRUE(wake->gameObject().activeSelf());
    EXPECT_EQ(frozen->bodyType(), engine::BodyType::Kinematic);
    EXPECT_TRUE(gone->gameObject().activeSelf());
}

TEST(CarTouchedObjects, ThePlayersCarWakesTheBodiesOnceAndAnEmptyListOnlySwitchesOff) {
    Props p;
    // The waking trigger answers to both tags of the player's car: CarMainChild here and CarMain
    // for the empty list below.
    auto* car = p.Part("CarMainChild");
    auto* wake = p.world.CreateObject("wake")->AddComponent<AwakePhysIfCar>();
    auto* frozen = p.world.CreateObject("rock")->AddComponent<engine::Rigidbody>();
    frozen->SetKinematic(true);
    wake->KinematicObjects.emplace_back(frozen);
    wake->OnTriggerEnter(*car);
    EXPECT_EQ(frozen->bodyType(), engine::BodyType::Dynamic);
    // The trigger switches its own object off after waking the bodies, which is what keeps it from
    // firing again.
    EXPECT_FALSE(wake->gameObject().activeSelf());

    auto* empty = p.world.CreateObject("empty")->AddComponent<AwakePhysIfCar>();
    empty->OnTriggerEnter(*p.Part("CarMain"));
    EXPECT_FALSE(empty->gameObject().activeSelf());
}

TEST(CarTouchedObjects, ATouchedObjectIsSwitchedOffAndReportedNeverDestroyed) {
    Props p;
    auto* camera = p.world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* prop = p.world.CreateObject("prop");
    auto* trigger = prop->AddComponent<DestroyIfCar>();
    auto& activator = ObjectsActivator::Create(*camera, 3);
    // The activator must know the prop and be started before the touch, or there would be no
    // record in which the prop could be found as dropped.
    activator.SetObjects({prop});
    activator.StartActivation();
    ASSERT_TRUE(prop->activeSelf());
    trigger->OnTriggerEnter(*p.Part("CarMain"));
    // A few frames pass so that any work put off to a later frame has been done before the prop is
    // looked at.
    for (int i = 0; i < 3; ++i) p.world.RunFrame(1.0 / 60);
    engine::Handle<engine::Object> still(prop);
    EXPECT_TRUE(still.Alive());
    EXPECT_FALSE(prop->activeSelf());
    // Switching off alone is not enough: the activator has to file the prop as dropped, and its
    // own records must still agree with each other.
    EXPECT_EQ(activator.PlaceOf(prop), ObjectsActivator::Place::Dropped);
    EXPECT_TRUE(activator.Consistent());
}

TEST(CarTouchedObjects, AParkedCarIsSmashedOnceByAHardTouchOfTheCarsParts) {
    struct Case {
        const char* name;
        const char* tag;
        float speed;
        bool onlyCar;
        bool smashed;
    };
    // The speed must be above 5, so exactly 5 does nothing and 5.1 smashes. With OnlyCarDestroy
    // set the speed no longer matters, and 0.5 is enough. Unlike the triggers above, this prop
    // does not answer to the root tag CarMain.
    const Case cases[] = {
        {"at 5: nothing", "CarMainChild", 5, false, false},
        {"at 5.1: smashed", "CarMainChild", 5.1f, false, true},
        {"the car's root part does not smash it", "CarMain", 30, false, false},
        {"a rival does not", "CarEnemy", 30, false, false},
        {"any touch when only the car counts", "CarMainChild", 0.5f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Props p;
        auto* o = p.world.CreateObject("parked");
        auto* sprite = o->AddComponent<engine::SpriteRenderer>("parked_car0");
        auto* box = o->AddComponent<engine::BoxCollider>();
        auto* prop = o->AddComponent<CarDestroy>();
        prop->OnlyCarDestroy = c.onlyCar;
        p.world.RunFrame(1.0 / 60);
        prop->OnCollisionEnter(p.Hit(p.Part(c.tag), c.speed));
        EXPECT_EQ(prop->isCarDestroyed, c.smashed);
        EXPECT_EQ(sprite->sprite(), c.smashed ? "parked_car1" : "parked_car0");
        // A smashed car loses its collider along with the change of sprite, so it no longer stands
        // in the way.
        EXPECT_EQ(box->enabled(), !c.smashed);
        if (c.smashed) {
            // A fresh sprite name makes a second smash visible: had the hit at 40 been handled
            // again, the name would not stay as set here.
            sprite->SetSprite("repainted0");
            prop->OnCollisionEnter(p.Hit(p.Part(c.tag), 40));
            EXPECT_EQ(sprite->sprite(), "repainted0") << "a second hit does nothing";
        }
    }
}

}  // namespace
