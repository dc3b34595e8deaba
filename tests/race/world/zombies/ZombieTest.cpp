// Zombies: the walk they play, their path to and fro with a turn at each
// end, the switch to a ragdoll of breakable parts that only the player's
// car makes (once), the switch-off three seconds later, parts that take no
// knocks while they walk, and one registration with the activation per zombie.
#include "race/world/zombies/ZoombieControllers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/animation/Tween.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/hazards/SpikeController.h"
#include "race/world/zombies/ZombieBody.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::ZoombieControllers;
using grumbold::ZoombieWalkState;

/// A zombie on its own in a world with physics, walking 8 m to the right.
struct Yard {
    engine::World world;
    engine::Object* zombie = nullptr;
    ZoombieControllers* z = nullptr;
    explicit Yard(ZoombieWalkState state = ZoombieWalkState::walk1, engine::Vec2 scale = {1, 1}) {
        world.AddSubsystem<engine::Physics>();
        zombie = grumbold::PlaceZombie(world, nullptr, {0, 0}, {{4, 0}, {8, 0}}, state, 1);
        // The scale is set before the first frame, so the walk starts with it as the designed size
        // that the turns must keep.
        zombie->SetLocalScale(scale);
        z = zombie->GetComponent<ZoombieControllers>();
        Seconds(1.0 / 60);
    }
    void Seconds(double s) {
        // Adding a half rounds to the nearest frame instead of cutting off, so 1.0 / 60 gives one
        // frame even if the product falls just short of 1, and 10.1 gives 606.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.RunFrame(1.0 / 60);
    }
};

TEST(Zombie, PlaysTheWalkItsStateNamesInLowerCase) {
    struct Case {
        ZoombieWalkState state;
        const char* clip;
    };
    // The state None is no exception: it too plays a looping clip, named "none".
    const Case cases[] = {{ZoombieWalkState::None, "none"},
                          {ZoombieWalkState::walk1, "walk1"},
                          {ZoombieWalkState::walk2, "walk2"},
                          {ZoombieWalkState::walk3, "walk3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        Yard yard(c.state);
        auto* track = yard.zombie->GetComponent<engine::SkeletonAnimation>()->GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->name, c.clip);
        EXPECT_TRUE(track->loop);
    }
}

TEST(Zombie, WalksEachLegInTwentySecondsAtItsSizeAndTurnsAboutAtItsEnd) {
    Yard yard(ZoombieWalkState::walk2, {0.8f, 0.8f});
    // The leg is 8 m in 20 s, or 0.4 m/s, so after 10 s the zombie is halfway at 4.
    yard.Seconds(10);
    EXPECT_NEAR(yard.zombie->position().x, 4, 0.05f);
    EXPECT_EQ(yard.zombie->localScale(), (engine::Vec2{0.8f, 0.8f}));
    // The extra tenth of a second carries it just past the end of the leg. By then it has turned
    // and gone about 0.04 m back, which the wider tolerance allows for.
    yard.Seconds(10.1);
    // The sign of the x scale is the way it faces; the size must stay 0.8 through every turn.
    EXPECT_EQ(yard.zombie->localScale(), (engine::Vec2{-0.8f, 0.8f})) << "turned, at its designed size";
    EXPECT_NEAR(yard.zombie->position().x, 8, 0.1f);
    yard.Seconds(10);
    EXPECT_NEAR(yard.zombie->position().x, 4, 0.1f) << "on its way back";
    yard.Seconds(10);
    EXPECT_EQ(yard.zombie->localScale(), (engine::Vec2{0.8f, 0.8f}));
}

TEST(Zombie, WhileItWalksItsBonesAreKinematicAndItsPartsSwitchedOff) {
    Yard yard;
    const auto& bodies = yard.z->bodies();
    ASSERT_EQ(bodies.size(), 10u) << "its own and nine bones";
    for (const auto& b : bodies) EXPECT_EQ(b->bodyType(), engine::BodyType::Kinematic);
    // There is one actor for each body, the zombie's own included.
    ASSERT_EQ(yard.z->_objectActors.size(), bodies.size());
    for (const auto& a : yard.z->_objectActors) {
        EXPECT_FALSE(a->enabled());
        // The parts are kept from harm by being switched off, not by being immortal, so switching
        // them on is enough to make them breakable.
        EXPECT_FALSE(a->immortal());
    }
    for (auto* j : yard.zombie->GetComponentsInChildren<engine::HingeJoint>(true)) EXPECT_FALSE(j->enabled());
}

TEST(Zombie, SwitchedOffAgainItWalksOnFromWhereItIs) {
    Yard yard;
    yard.Seconds(5);
    const float x = yard.zombie->position().x;
    yard.zombie->SetActive(false);
    yard.Seconds(3);
    EXPECT_FLOAT_EQ(yard.zombie->position().x, x) << "off, it stands still";
    yard.zombie->SetActive(true);
    yard.Seconds(1);
    // One second of walking is about 0.4 m, so 0.2 leaves room for the restart but not for a
    // zombie that stands still.
    EXPECT_GT(yard.zombie->position().x, x + 0.2f);
}

/// A zombie in the air beside a race's start, with the player's car at hand.
struct Graveyard {
    race_test::RaceWorld race;
    engine::Object* zombie = nullptr;
    ZoombieControllers* z = nullptr;
    engine::Collider* hull = nullptr;
    // The length of the trace once the zombie is set up. Being an index and not an iterator, it
    // stays good while the trace grows.
    std::size_t mark = 0;
    Graveyard() {
        race.world.BeginBuild();
        zombie = grumbold::PlaceZombie(race.world, nullptr, {-400, 40}, {{-392, 40}}, ZoombieWalkState::walk1, 1);
        race.world.EndBuild();
        z = zombie->GetComponent<ZoombieControllers>();
        race.Frames(2);
        // The hull of the race's real car. The strangers below can carry the same kind of tag, but
        // they belong to no car.
        hull = race.world.FindWithTag("CarMain")->FindChild("Hull")->GetComponent<engine::Collider>();
        mark = race.trace.size();
    }
    engine::Collider& Stranger(const char* tag) {
        auto* o = race.world.CreateObject(tag);
        o->SetTag(tag);
        // Well away from the zombie at (-400, 40), so a stranger touches it only through the call
        // a test makes.
        o->SetPosition({-500, 90});
        return *o->AddComponent<engine::BoxCollider>();
    }
    // Counts the trace lines after mark that contain the text, so whatever the race wrote while
    // starting up is left out.
    long Count(const std::string& line) const {
        return std::count_if(race.trace.begin() + static_cast<std::ptrdiff_t>(mark), race.trace.end(),
                             [&](const std::string& t) { return t.find(line) != std::string::npos; });
    }
    engine::Object* Bone(const char* name) const { return zombie->FindChild(name); }
    /// A box shot at the bone from the left at 45 m/s, harder than any part takes.
    void Shoot(const char* bone) {
        auto* o = race.world.CreateObject("Shot");
        o->SetPosition(Bone(bone)->position() + engine::Vec2{-2.5f, 0.2f});
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Without gravity the box flies level at the bone it was aimed at.
        body->SetGravityScale(0);
        body->SetVelocity({45, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f});
        race.Frames(12);
        // Removed after its flight, so that it cannot strike anything during the rest of the test.
        race.world.Destroy(o);
    }
    grumbold::ObjectActor* Actor(const char* bone) const { return Bone(bone)->GetComponent<grumbold::ObjectActor>(); }
};

TEST(Zombie, OnlyThePlayersCarTurnsItIntoARagdollAndOnlyOnce) {
    Graveyard g;
    // Neither stranger may set the zombie off. The second carries a tag of the player's car, so
    // the tag alone must not be enough.
    g.z->ElemenDamageEvent(g.Stranger("CarEnemy"));
    g.z->ElemenDamageEvent(g.Stranger("CarMainChild"));
    EXPECT_FALSE(g.z->_isTrigger) << "a rival, or a part tagged like the car on no car, leaves it walking";
    EXPECT_NE(g.zombie->GetComponent<engine::SkeletonAnimation>()->GetCurrent(0), nullptr);

    g.z->ElemenDamageEvent(*g.hull);
    EXPECT_TRUE(g.z->_isTrigger);
    EXPECT_TRUE(g.z->IsDisabled);
    // With no track left the animation no longer poses the bones, which physics now moves.
    EXPECT_EQ(g.zombie->GetComponent<engine::SkeletonAnimation>()->GetCurrent(0), nullptr);
    EXPECT_TRUE(g.zombie->GetComponent<engine::SkeletonBonePhysics>()->enabled());
    EXPECT_FALSE(g.zombie->GetComponent<engine::TweenPosition>()->enabled()) << "its walk stopped";
    const auto& bodies = g.z->bodies();
    // The first body is the zombie's own and the bones follow it, which is why the loop starts at
    // 1.
    EXPECT_EQ(bodies[0]->bodyType(), engine::BodyType::Kinematic) << "its own body stays where it is";
    for (std::size_t i = 1; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->bodyType(), engine::BodyType::Dynamic);
    for (auto* j : g.zombie->GetComponentsInChildren<engine::HingeJoint>(true)) {
        EXPECT_TRUE(j->enabled());
        // The joints come on with a limited strength, so a hard enough pull tears the ragdoll
        // apart.
        EXPECT_FLOAT_EQ(j->breakForce(), 500);
    }
    for (const auto& a : g.z->_objectActors) EXPECT_TRUE(a->enabled());

    g.z->ElemenDamageEvent(*g.hull);
    // The second hit by the same hull must not be reported again, so the count is still 1.
    EXPECT_EQ(g.Count(" hazard zombie"), 1);
}

TEST(Zombie, ThreeSecondsAfterTheHitItIsOffAndStaysOff) {
    Graveyard g;
    g.z->ElemenDamageEvent(*g.hull);
    // 2.9 s and then 0.2 s put one check on each side of the three seconds.
    g.race.Seconds(2.9);
    EXPECT_TRUE(g.zombie->activeSelf());
    g.race.Seconds(0.2);
    EXPECT_FALSE(g.zombie->activeSelf());
    EXPECT_FALSE(g.z->_inited);
    // Switched on from outside, as the zombie does not come back by itself. With _inited cleared,
    // it must neither move nor play its walk again.
    g.zombie->SetActive(true);
    const engine::Vec2 at = g.zombie->position();
    g.race.Seconds(1);
    EXPECT_EQ(g.zombie->position(), at) << "switched on again, it walks no more";
    EXPECT_EQ(g.zombie->GetComponent<engine::SkeletonAnimation>()->GetCurrent(0), nullptr);
}

TEST(Zombie, AFallingZombieSwitchedOffAndOnAgainDoesNotWalkOff) {
    Graveyard g;
    // The zombie is given a second to walk first, so there is a walk under way that switching it
    // on again could wrongly resume.
    g.race.Seconds(1);
    g.z->ElemenDamageEvent(*g.hull);
    g.race.Seconds(0.5);
    g.zombie->SetActive(false);
    g.race.Frames(1);
    g.zombie->SetActive(true);
    const engine::Vec2 at = g.zombie->position();
    g.race.Seconds(1);
    EXPECT_EQ(g.zombie->position(), at);
    EXPECT_FALSE(g.zombie->GetComponent<engine::TweenPosition>()->enabled());
    // This brings the time since the hit to about 3.5 s, past the three seconds, although the
    // zombie was off for a frame in between.
    g.race.Seconds(2);
    EXPECT_FALSE(g.zombie->activeSelf()) << "and its count-down still ends";
}

TEST(Zombie, ItsPartsTakeNoKnocksWhileItWalksAndBreakLikeObjectsOnceItFalls) {
    Graveyard g;
    g.Shoot("torso");
    // The torso starts with the zombie's own Health, so an equal value means that the shot took
    // nothing from it.
    EXPECT_EQ(g.Actor("torso")->Health, g.z->Health) << "a walking zombie's parts are off";
    EXPECT_TRUE(g.Bone("torso")->activeSelf());

    const int crashed = g.race.race().obstaclesCrashed;
    g.z->ElemenDamageEvent(*g.hull);
    // The same shot as before. Only the hit by the car in between makes the difference, as it
    // switched the parts on.
    g.Shoot("torso");
    EXPECT_TRUE(g.Actor("torso")->broken());
    EXPECT_FALSE(g.Bone("torso")->activeSelf());
    // Only a lower bound, because the shot may break other parts too. The exact number is kept for
    // the next step.
    const long broken = g.Count(" sound crash_bones");
    EXPECT_GE(broken, 1) << "the torso, and what the shot met with it";
    ASSERT_FALSE(g.Actor("shin_far")->broken());
    // A hit worth the whole Health breaks a part that is still in one piece, so exactly one more
    // sound has to follow.
    g.Actor("shin_far")->OnHit(static_cast<float>(g.z->Health), true);
    EXPECT_EQ(g.Count(" sound crash_bones"), broken + 1);
    EXPECT_EQ(g.race.race().obstaclesCrashed, crashed) << "a zombie's parts are no obstacles";
    EXPECT_EQ(g.Count(" crash "), 0);
}

TEST(Zombie, TheGraveyardsZombiesAndTrapsAreEachRegisteredOnceAsAWhole) {
    race_test::RaceWorld race("4:1", "4_1");
    race.Frames(1);
    auto* activator = grumbold::ObjectsActivator::activator();
    ASSERT_NE(activator, nullptr);
    const auto& registered = activator->registeredObjects();
    // Counts how often an object is registered: 0 shows that it is missing, and more than 1 a
    // double entry.
    auto times = [&](const engine::Object* o) {
        return std::count_if(registered.begin(), registered.end(),
                             [&](const auto& t) { return t.transform.Get() == o; });
    };
    const auto zombies = race.world.FindObjectsOfType<ZoombieControllers>(true);
    // Without this a level that has lost its zombies would pass, as the loop would have nothing to
    // check.
    ASSERT_GE(zombies.size(), 3u);
    for (auto* z : zombies) {
        SCOPED_TRACE(z->gameObject().name());
        EXPECT_EQ(times(&z->gameObject()), 1);
        for (const auto& body : z->bodies()) {
            // bodies() holds the zombie's own body too, which is rightly registered and was
            // checked above.
            if (&body->gameObject() == &z->gameObject()) continue;
            EXPECT_EQ(times(&body->gameObject()), 0) << body->gameObject().name();
            EXPECT_TRUE(body->gameObject().activeSelf()) << "bones go on and off with their zombie";
        }
    }
    const auto traps = race.world.FindObjectsOfType<grumbold::SpikeController>(true);
    ASSERT_FALSE(traps.empty());
    // What is registered for a trap is the parent of the object with the controller, so the count
    // is taken for that parent.
    for (auto* t : traps) EXPECT_EQ(times(t->transform().parent()), 1) << "a spike trap goes on and off whole too";
    EXPECT_TRUE(activator->Consistent());
}

}  // namespace
