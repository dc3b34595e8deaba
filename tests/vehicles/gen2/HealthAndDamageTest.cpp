// The second generation's health (one gauge, the percentage report, the
// snap to 0 below 0.05, changes ignored while off) and its damage relay (a
// hundredth of the contact's relative speed).
#include "engine/physics/Collision.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/gen2/NEWCar2DHealthModuleBase.h"
#include "vehicles/gen2/NEWCarComponentDamage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using grumbold::NEWCar2DHealthModuleBase;
using grumbold::NEWCarComponentDamage;
using vehicles_test::Vec2;
using vehicles_test::VehicleWorld;

// A health module that is initialised and enabled, with its two callbacks counted.
struct HealthRig : VehicleWorld {
    NEWCar2DHealthModuleBase* health = world.CreateObject("car")->AddComponent<NEWCar2DHealthModuleBase>();
    std::vector<float> reports;
    int changes = 0;
    HealthRig() {
        health->Init([this](float percent) { reports.push_back(percent); }, [this] { ++changes; });
        health->SetModuleEnabled(true);
        // Enabling sends a report of its own. Clearing afterwards leaves the tests with only what
        // their own calls cause.
        reports.clear();
        changes = 0;
    }
    float value() { return health->_Barrel().Value(); }
};

TEST(Gen2Health, ChangesStayWithinTheGaugeAndAreReportedInPercent) {
    struct Case {
        const char* name;
        float max, start, change;
        float expected, reported;
    };
    // Percentages are of the case's maximum: 190 + 50 is held at 200, which is reported as 100.
    const Case cases[] = {
        {"a hit", 100, 100, -30, 70, 70},
        {"healing stops at the maximum", 200, 190, 50, 200, 100},
        {"a hit beyond what is left ends at 0", 100, 20, -50, 0, 0},
        {"all but 0.03 is taken as all: reported, then snapped to 0", 100, 100, -99.97f, 0, 0.03f},
        {"0.05 left stays", 100, 100, -99.95f, 0.05f, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HealthRig r;
        r.health->UpdateModuleValue(c.max);
        // The maximum is set first so that a start of 190 fits under 200. The reports are cleared
        // after both, which leaves those of the change alone.
        r.health->_Barrel().SetValue(c.start);
        r.reports.clear();
        r.health->ChangeHealth(c.change);
        EXPECT_NEAR(r.value(), c.expected, 1e-3);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_NEAR(r.reports[0], c.reported, 1e-3);
    }
}

TEST(Gen2Health, StartsAtItsBaseValueHealsByPercentAndTellsTheOwner) {
    HealthRig r;
    EXPECT_FLOAT_EQ(r.health->_Barrel().MaxValue, 100);
    EXPECT_FLOAT_EQ(r.value(), 100);
    r.health->ChangeHealth(-80);
    r.health->IncreaseHealth(50);
    // 100 - 80 leaves 20, and half of the maximum adds 50 to make 70. Half of what was left would
    // have made only 30.
    EXPECT_FLOAT_EQ(r.value(), 70) << "half the maximum";
    EXPECT_GE(r.changes, 2);
}

TEST(Gen2Health, WhileOffOrBeforeInitNothingChangesAndEnablingReportsTheHealthAgain) {
    HealthRig r;
    r.health->ChangeHealth(-40);
    r.health->SetModuleEnabled(false);
    r.reports.clear();
    r.health->ChangeHealth(-40);
    r.health->IncreaseHealth(10);
    EXPECT_FLOAT_EQ(r.value(), 60);
    EXPECT_TRUE(r.reports.empty());
    r.health->SetModuleEnabled(true);
    // The health did not change, yet enabling must report it, so that whoever shows it catches up.
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_NEAR(r.reports[0], 60, 1e-3);

    auto* fresh = r.world.CreateObject("other")->AddComponent<NEWCar2DHealthModuleBase>();
    // Enabling does not replace Init: without it the gauge still stands at 0 and a hit must not
    // move it.
    fresh->SetModuleEnabled(true);
    fresh->ChangeHealth(-10);
    EXPECT_FLOAT_EQ(fresh->_Barrel().Value(), 0) << "not initialised: untouched";
}

/// A part with a relay meets the ground at a given velocity.
struct Contact : VehicleWorld {
    NEWCarComponentDamage* relay = nullptr;
    std::vector<std::pair<std::uint8_t, float>> hits;
    int contacts = 0;
    engine::Rigidbody* body = nullptr;

    explicit Contact(Vec2 velocity, bool init = true) {
        // Without gravity the part meets the ground at exactly the velocity given, which the
        // expected damage is worked out from.
        physics->SetGravity({0, 0});
        Ground(0);
        auto* part = world.CreateObject("part");
        // The box is 1 high, so its lower edge starts at 0.1. At 20 a second a step of 0.02 s
        // covers 0.4, enough for contact straight away.
        part->SetPosition({0, 0.6f});
        body = part->AddComponent<engine::Rigidbody>();
        part->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        body->SetVelocity(velocity);
        relay = part->AddComponent<NEWCarComponentDamage>();
        // The 3 is the element's number, which the relay hands back as the first value of each
        // hit.
        if (init) relay->Init(3);
        // Subscribed through the relay's named handler types.
        NEWCarComponentDamage::ElementDamageDelegate onDamage = [this](std::uint8_t i, float m) {
            hits.emplace_back(i, m);
        };
        NEWCarComponentDamage::CollisDelegate onContact = [this](const engine::Collision&, bool wheel) {
            EXPECT_FALSE(wheel);
            ++contacts;
        };
        relay->ElementDamageEvent.Add(std::move(onDamage));
        relay->CollisEvent.Add(std::move(onContact));
    }
};

TEST(Gen2DamageRelay, AContactCountsAHundredthOfItsWholeRelativeSpeed) {
    struct Case {
        const char* name;
        Vec2 velocity;
        float magnitude;
    };
    // The whole length of the velocity counts: 15 and 20 give 25, and a hundredth of that is 0.25.
    // The result is negative, a loss.
    const Case cases[] = {
        {"head-on at 20", {0, -20}, -0.2f},
        {"a glancing contact counts its sliding speed too", {15, -20}, -0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Contact w(c.velocity);
        w.Frames(3);
        // Three frames run but one hit is expected: the touch counts when it begins and not again
        // while it lasts.
        ASSERT_EQ(w.hits.size(), 1u);
        EXPECT_EQ(w.hits[0].first, 3);
        EXPECT_NEAR(w.hits[0].second, c.magnitude, 2e-3);
        EXPECT_EQ(w.contacts, 1);
    }
}

TEST(Gen2DamageRelay, AnUninitialisedRelayPassesNothingOn) {
    // The handlers are subscribed just the same, so the silence comes from the missing Init and
    // not from a missing listener.
    Contact w({0, -20}, false);
    w.Frames(3);
    EXPECT_TRUE(w.hits.empty());
    EXPECT_EQ(w.contacts, 0);
}

}  // namespace
