// Breakable level objects: worn down by contacts, broken once, counted once
// and only when the player's car touched them, switched off and dropped
// from the activation; the knock sounds only when it is hard.
#include "race/world/objects/ObjectActor.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"
#include "race/world/activation/ObjectsActivator.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::ObjectActor;

// Delivers made-up contacts to a breakable object in a real race and reads the effect from its
// health, the race's count of crashed obstacles and the trace. Crate builds the object and marks
// the current end of the trace, so it has to come before Knock and Count. The two colliders differ
// in their tag, which is how a contact is told to come from the player's car or from a rival. The
// last test leaves the made-up crate aside and checks the race scene's own objects against the
// activation.
struct Knocks {
    race_test::RaceWorld race;
    engine::Collider* player;
    engine::Collider* rival;
    std::size_t mark = 0;
    Knocks() {
        player = Tagged("CarMainChild");
        rival = Tagged("CarEnemy");
    }
    engine::Collider* Tagged(const char* tag) {
        auto* o = race.world.CreateObject(tag);
        o->SetTag(tag);
        // Far from the crate at (5, 40), so that neither collider touches it by itself.
        o->SetPosition({-500, 50});
        return o->AddComponent<engine::BoxCollider>();
    }
    /// A fresh crate of that health beside the start, switched on.
    ObjectActor& Crate(int health) {
        race.world.BeginBuild();
        auto* o = race.world.CreateObject("Test_Crate");
        o->SetPosition({5, 40});
        auto* actor = o->AddComponent<ObjectActor>();
        // The values are set before EndBuild and the first frame, so the actor never runs a frame
        // with its defaults.
        actor->Health = health;
        actor->isCrushCheck = true;
        actor->CollisionSound = grumbold::enCollSound::col_wood;
        actor->CrashSound = grumbold::enCrashSound::crash_box;
        actor->scrap = grumbold::Pool::Scraps::w2_box1;
        race.world.EndBuild();
        race.Frames(1);
        mark = race.trace.size();
        return *actor;
    }
    // Hands the contact straight to the actor. No body moves, and the relative velocity alone says
    // how hard the knock is.
    void Knock(ObjectActor& a, engine::Collider* by, float speed) {
        engine::Collision c;
        c.collider = by;
        c.gameObject = &by->gameObject();
        c.relativeVelocity = {speed, 0};
        a.OnCollisionEnter(c);
    }
    /// Lines since the crate was made (the race's own start-up sounds come before).
    long Count(const std::string& line) const {
        return std::count_if(race.trace.begin() + static_cast<std::ptrdiff_t>(mark), race.trace.end(),
                             [&](const std::string& t) { return t.find(line) != std::string::npos; });
    }
};

// A knock at 20 takes more than the 10 points of health, so the first contact breaks the crate and
// the other four reach one already broken.
TEST(ObjectActor, BreaksAndCountsOnceHoweverManyContactsArrive) {
    Knocks k;
    auto& crate = k.Crate(10);
    const int before = k.race.race().obstaclesCrashed;
    // Several contacts of one step, delivered one after another, then more later.
    for (int i = 0; i < 5; ++i) k.Knock(crate, k.player, 20);
    // Two frames pass so that the last knock arrives in a later step, when the crate is already
    // switched off.
    k.race.Frames(2);
    k.Knock(crate, k.player, 20);
    EXPECT_TRUE(crate.broken());
    EXPECT_EQ(k.race.race().obstaclesCrashed, before + 1);
    EXPECT_EQ(k.Count(" crash Test_Crate"), 1);
    EXPECT_EQ(k.Count(" sound crash_box"), 1);
    EXPECT_FALSE(crate.gameObject().activeSelf());
}

TEST(ObjectActor, CountsOnlyWhenThePlayersCarTouchedItAtSomePoint) {
    struct Case {
        const char* name;
        bool playerFirst;
        int counted;
    };
    const Case cases[] = {{"touched by the player, broken by a rival", true, 1},
                          {"only ever touched by rivals", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Knocks k;
        auto& crate = k.Crate(10);
        const int before = k.race.race().obstaclesCrashed;
        // A knock at 3 leaves 7 of the 10 points, so the player only touches the crate and the
        // rival's knock at 30 breaks it. The player's touch has to be remembered until then for
        // the crash to count.
        if (c.playerFirst) k.Knock(crate, k.player, 3);
        k.Knock(crate, k.rival, 30);
        EXPECT_TRUE(crate.broken());
        EXPECT_EQ(k.race.race().obstaclesCrashed - before, c.counted);
    }
}

TEST(ObjectActor, AKnockSoundsOnlyAboveFifteenAndWearsItDownByWholePoints) {
    struct Case {
        float speed;
        int health;
        long sounds;
    };
    for (const Case& c : {Case{14.9f, 986, 0}, Case{15.1f, 985, 1}}) {
        SCOPED_TRACE(c.speed);
        Knocks k;
        auto& crate = k.Crate(1000);
        k.Knock(crate, k.player, c.speed);
        EXPECT_EQ(crate.Health, c.health);
        EXPECT_EQ(k.Count(" sound col_wood"), c.sounds);
    }
}

// Zero means unbreakable here, not already worn out. Each knock at 40 is above the sound's limit
// of 15, so three knocks give three sounds.
TEST(ObjectActor, ADesignedHealthOfZeroNeverBreaksButStillSounds) {
    Knocks k;
    auto& stone = k.Crate(0);
    for (int i = 0; i < 3; ++i) k.Knock(stone, k.player, 40);
    EXPECT_FALSE(stone.broken());
    EXPECT_TRUE(stone.gameObject().activeSelf());
    EXPECT_EQ(k.Count(" sound col_wood"), 3);
}

TEST(ObjectActor, TheRaceScenesCratesAreRegisteredWithTheActivation) {
    race_test::RaceWorld race;
    auto* activator = grumbold::ObjectsActivator::activator();
    ASSERT_NE(activator, nullptr);
    int crates = 0;
    for (auto* actor : race.world.FindObjectsOfType<ObjectActor>(true)) {
        if (!actor->gameObject().parent()->activeInHierarchy()) continue;  // a difficulty group the level leaves off
        ++crates;
        // An object in a group that is on must still be held by the activation, since Dropped is
        // the place of those it has let go.
        EXPECT_NE(activator->PlaceOf(&actor->gameObject()), grumbold::ObjectsActivator::Place::Dropped);
    }
    // Guards against a pass in which every object was skipped and nothing was checked.
    EXPECT_GE(crates, 5);
    EXPECT_TRUE(activator->Consistent());
}

}  // namespace
