// Explosion spots and volcanoes: which cars set them off, how often, and
// what of it is traced.
#include "race/world/hazards/Explosion.h"
#include "race/world/hazards/VulcanoBang.h"

#include "engine/physics/Collision.h"
#include "race/pools/Pool.h"
#include "tests/race/world/hazards/SkyHazardWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grumbold::SpawnKind;

// Layer and tag answer different questions. The layer decides whether the spot goes off, and the
// tag whether it is traced. That is why an untagged wheel on the car layer sets it off without
// leaving a line.
TEST(Explosion, GoesOffForAnyColliderOnTheCarLayerAndStaysOn) {
    struct Case {
        const char* name;
        const char* tag;
        const char* layer;
        bool goesOff;
        long traced;
    };
    const Case cases[] = {
        {"the player's car", "CarMainChild", "Car", true, 1},
        {"a rival's wheel flung onto the car layer", "Untagged", "Car", true, 0},
        {"a rival", "CarEnemy", "EnemyCar", false, 0},
        {"a rocket", "Untagged", "Rocket", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sky_test::SkyHazardWorld w;
        auto* spot = w.Place(SpawnKind::Explosion, {0, 0})->GetComponent<grumbold::Explosion>();
        // The step gives the spot time to have its effect at hand, still switched off, before the
        // first contact.
        w.Steps(1);
        engine::Object* effect = spot->ParticleObj.Get();
        ASSERT_TRUE(effect);
        ASSERT_FALSE(effect->activeSelf()) << "ready, not yet shown";
        spot->OnTriggerEnter(*w.Part(c.tag, c.layer));
        // A second contact of the same kind must not add a second line to the trace.
        spot->OnTriggerEnter(*w.Part(c.tag, c.layer));
        // The effect is looked at 120 steps after the contact, so one that showed briefly and went
        // off again would fail.
        w.Steps(120);
        EXPECT_EQ(effect->activeSelf(), c.goesOff);
        EXPECT_EQ(w.Count("hazard explosion"), c.traced);
    }
}

// A volcano with its foot at (3, -1). The script sits on a child of the placed object, so it is
// looked up below it, and one step is run before any contact.
struct Volcano : sky_test::SkyHazardWorld {
    grumbold::VulcanoBang* bang = nullptr;
    engine::Vec2 foot{3, -1};
    Volcano() {
        engine::Object* o = Place(SpawnKind::Volcano, foot);
        bang = o->GetComponentInChildren<grumbold::VulcanoBang>();
        Steps(1);
    }
    // Calls the contact handler directly with a collision made by hand, so no physics is needed to
    // bring a car to the slope. Both fields name the same part.
    void Touch(const char* tag) {
        engine::Collision c;
        c.collider = Part(tag, "Default");
        c.gameObject = &c.collider->gameObject();
        bang->OnCollisionEnter(c);
    }
    // Collects the blasts now showing. A pooled object that is switched off has been given back
    // and does not count, and with no pool or no list of that name the answer is empty.
    std::vector<engine::Object*> Blasts() const {
        std::vector<engine::Object*> out;
        auto* pool = grumbold::Pool::instance();
        const auto* all = pool ? pool->allObjectsWithName("GroundExplosion") : nullptr;
        if (all)
            for (const auto& h : *all)
                if (auto* o = h.Get(); o && o->activeSelf()) out.push_back(o);
        return out;
    }
};

// Five contacts give four blasts: the player's car three times under its two tags and the rival
// once, while the untagged crate gives none. The repeated CarMain shows that one car can set off
// blast after blast.
TEST(VulcanoBang, EveryContactOfAnyRacingCarThrowsABlastFromTheCrater) {
    Volcano v;
    for (const char* tag : {"CarMain", "CarMainChild", "CarEnemy", "CarMain"}) v.Touch(tag);
    v.Touch("Untagged");  // a crate rolling against it
    const auto blasts = v.Blasts();
    ASSERT_EQ(blasts.size(), 4u);
    for (auto* b : blasts) {
        const engine::Vec2 parent = v.bang->transform().parent()->position();
        // Blasts start one unit to the right of the script's parent, at the same height.
        EXPECT_NEAR(b->position().x, parent.x + 1, 1e-4);
        EXPECT_NEAR(b->position().y, parent.y, 1e-4);
        EXPECT_GT(b->position().y, v.foot.y) << "out of the crater, not the foot";
    }
    EXPECT_EQ(v.Count("hazard volcano"), 1) << "the player's car is traced once per volcano";
    v.Steps(200);
    EXPECT_TRUE(v.Blasts().empty()) << "spent blasts go back to the pool";
}

// A volcano touched by nothing but a rival, so that the absence of a trace cannot be due to an
// earlier line for the player's car.
TEST(VulcanoBang, ARivalAloneIsNotTracedAsTheseAreThePlayersHazards) {
    Volcano v;
    v.Touch("CarEnemy");
    EXPECT_EQ(v.Blasts().size(), 1u);
    EXPECT_EQ(v.Count("hazard volcano"), 0);
}

}  // namespace
