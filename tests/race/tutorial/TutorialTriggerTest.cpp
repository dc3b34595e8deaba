// The tutorial's zones along the first race: who sets them off, when, and
// where the first race places them.
#include "race/tutorial/TutorialInterface.h"
#include "race/tutorial/TutorialTrigger.h"
#include "tests/race/RaceFixture.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::TutorialInterface;
using grumbold::TutorialTrigger;
using grumbold::TutorialType;

// One contact with a zone: the tag on the collider that enters, the stored tutorial flag, the
// active level, and whether the lesson has to show.
struct ZoneCase {
    const char* name;
    const char* tag;
    int tutorRace;
    int level;
    bool shows;
};

// Each row that shows nothing differs from the first in a single field (the tag, the done flag or
// the level), so a failure points at the condition that was missed.
const ZoneCase kZones[] = {
    {"the player's car on a new profile", "CarMain", 0, 1, true},
    {"a part of the player's car", "CarMainChild", 0, 1, true},
    {"a rival car", "CarEnemy", 0, 1, false},
    {"the tutorial already done", "CarMain", 1, 1, false},
    {"another level of the first location", "CarMain", 0, 2, false},
};

TEST(TutorialZone, OnlyThePlayersCarInTheTutorialRaceStopsTheGameAndOnlyOnce) {
    race_test::RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    auto& progress = ProgressManager::instance();
    progress.tutorial().tutorRace();
    auto* tutorial = w.world.FindObjectOfType<TutorialInterface>();
    ASSERT_NE(tutorial, nullptr);
    for (const auto& c : kZones) {
        SCOPED_TRACE(c.name);
        progress.tutorial().p_tutorRace = c.tutorRace;
        progress.levels().activeLevel = static_cast<std::uint8_t>(c.level);
        // Cleared for each row, so the trace lines compared below come from this contact alone.
        w.trace.clear();
        // A new zone for each row, because a zone that has fired stays spent and would refuse the
        // next contact whatever the row says.
        engine::Object* zone = w.world.CreateObject("zone");
        auto* trigger = zone->AddComponent<TutorialTrigger>();
        trigger->typeTutorialTriger = TutorialType::nitro;
        engine::Object* car = w.world.CreateObject("car");
        auto* body = car->AddComponent<engine::BoxCollider>();
        body->SetTag(c.tag);

        // The contact is handed over directly, so the outcome depends on the tag and the stored
        // progress and not on the physics or on where the objects stand.
        trigger->OnTriggerEnter(*body);
        EXPECT_EQ(tutorial->showing(), c.shows);
        EXPECT_EQ(w.world.time().timeScale, c.shows ? 0 : 1);
        EXPECT_EQ(trigger->isShowed, c.shows);
        EXPECT_EQ(zone->activeSelf(), !c.shows) << "a zone that fired switches itself off";
        if (c.shows) {
            tutorial->HideTutorial();
            // The zone is inactive by now, but a direct call still reaches its trigger, so the
            // trigger itself has to refuse the second contact.
            trigger->OnTriggerEnter(*body);  // a later contact does nothing
            EXPECT_FALSE(tutorial->showing());
            EXPECT_EQ(w.world.time().timeScale, 1);
            EXPECT_EQ(w.Lines("tutorial"), (std::vector<std::string>{"nitro show", "nitro hide"}));
        } else {
            EXPECT_TRUE(w.Lines("tutorial").empty());
        }
        w.world.Destroy(zone);
        w.world.Destroy(car);
        w.Frames(1);
    }
}

TEST(TutorialZone, TheFirstRaceTeachesBalanceThenNitroThenRocketsAlongItsTrack) {
    race_test::RaceWorld w;
    auto zones = w.world.FindObjectsOfType<TutorialTrigger>(true);
    // The order in which the zones are found is not relied on; sorting by x gives the order in
    // which a car driving along the track meets them.
    std::sort(zones.begin(), zones.end(), [](TutorialTrigger* a, TutorialTrigger* b) {
        return a->gameObject().position().x < b->gameObject().position().x;
    });
    std::vector<TutorialType> order;
    for (auto* z : zones) order.push_back(z->typeTutorialTriger);
    // Comparing whole lists also fixes the number of zones: a missing or a fourth one fails as
    // well.
    EXPECT_EQ(order, (std::vector<TutorialType>{TutorialType::balance, TutorialType::nitro, TutorialType::rocket}));
    for (auto* z : zones) {
        auto* box = z->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // A solid box would stand in the car's way instead of reporting that it passed through.
        EXPECT_TRUE(box->isTrigger());
    }
}

}  // namespace
