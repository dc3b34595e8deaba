// The health module: elements built from part names, damage shared over the
// living elements, destroyed elements, death once, the relays' rule, and a
// second Init (the race's revive) on the same parts.
#include "engine/physics/Collision.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/damage/CarComponentDamage.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"
#include "vehicles/modules/Car2DHealthModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DHealthModuleBase;
using grumbold::CarComponentDamage;
using vehicles_test::VehicleWorld;

/// Car parts by name; "*" marks a part that carries a collider.
struct Parts {
    VehicleWorld& w;
    std::vector<engine::Object*> list;
    Parts(VehicleWorld& world, std::initializer_list<const char*> names) : w(world) {
        for (const char* n : names) {
            std::string name = n;
            // back() on an empty string is undefined, so the empty check has to come first.
            bool collider = !name.empty() && name.back() == '*';
            // The marker is cut off before the object is created. The module reads the digits that
            // end a name, so "Roof1*" has to become "Roof1" first.
            if (collider) name.pop_back();
            auto* o = w.world.CreateObject(name);
            // The collider is added but switched off. Init still puts a relay on such a part, as
            // the relay tests below show, so it is the collider's presence that counts and not its
            // enabled state.
            if (collider) o->AddComponent<engine::BoxCollider>()->SetEnabled(false);
            list.push_back(o);
        }
    }
};

// Wraps a module and records what it raises. The callbacks bound in Init capture this object's
// address, so a Health must stay where it is once Init has run; copying or moving it would leave
// them pointing at the old one.
struct Health {
    Car2DHealthModuleBase m;
    std::vector<std::pair<int, float>> reports;
    int deaths = 0, changes = 0;

    void Init(const std::vector<engine::Object*>& parts, float perElement, int lev = 3) {
        // Init reads these two as the health of one element and leaves the car's total in them:
        // 100 going in with two elements comes out as 200.
        m.MaxValue = perElement;
        m.Value = perElement;
        m.Init([this](std::uint8_t i, float p) { reports.emplace_back(i, p); }, parts, lev);
        m.Enabled = true;
        // The handlers stay subscribed across a second Init, so adding them again would count each
        // death twice.
        if (!deathsBound) {
            m.OnDieEvent.Add([this] { ++deaths; });
            m.OnHealthChangeEvent.Add([this] { ++changes; });
            deathsBound = true;
        }
    }
    // A destroyed element is an empty slot rather than one holding 0, and -1 tells the two apart.
    // The index must lie within ElementHealth.
    float ElementValue(int i) const { return m.ElementHealth[i] ? m.ElementHealth[i]->Value : -1; }

private:
    bool deathsBound = false;
};

TEST(HealthModule, ElementsComeFromTheDigitsThatEndThePartNames) {
    struct Case {
        const char* name;
        std::vector<const char*> parts;
        int lev;
        int elements;
        float total;
        int relays;
    };
    // "Hull" gets a relay but no element, so the third list ends with no elements and a total of
    // 0. The level caps the numbers a rival may use: at level 1, "Nose3" gives neither an element
    // nor a relay, even though it has a collider.
    const Case cases[] = {
        {"two numbered parts", {"Body0", "Roof1*"}, 3, 2, 200, 1},
        {"a hull relay and the part before it", {"Body0", "Hull*"}, 3, 1, 100, 1},
        {"a list that begins with the hull", {"Hull*", "Body0*"}, 3, 0, 0, 1},
        {"a rival part past its highest number", {"Body0", "Nose3*"}, 1, 1, 100, 0},
        {"names without a digit make nothing", {"Body", "Frame*"}, 3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleWorld w;
        std::vector<engine::Object*> list;
        for (const char* n : c.parts) {
            std::string name = n;
            bool collider = name.back() == '*';
            if (collider) name.pop_back();
            auto* o = w.world.CreateObject(name);
            if (collider) o->AddComponent<engine::BoxCollider>();
            list.push_back(o);
        }
        Health h;
        h.Init(list, 100, c.lev);
        EXPECT_EQ(h.m.LivingElements(), c.elements);
        EXPECT_FLOAT_EQ(h.m.MaxValue, c.total);
        EXPECT_FLOAT_EQ(h.m.Value, c.total);
        int relays = 0;
        // This counts parts that have a relay, so two relays on one part would still count as one.
        // The second-Init test checks for that with GetComponents.
        for (auto* o : list) relays += o->GetComponent<CarComponentDamage>() ? 1 : 0;
        EXPECT_EQ(relays, c.relays);
    }
}

TEST(HealthModule, WholeCarDamageIsSharedByTheLivingElements) {
    VehicleWorld w;
    Parts p(w, {"A0", "B1", "C2"});
    Health h;
    h.Init(p.list, 40);
    // Without an index the damage is split evenly: 30 over three elements takes 10 from each, so
    // 40 becomes 30 and the total goes from 120 to 90.
    h.m.ChangeHealth(-30.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(h.ElementValue(i), 30);
    EXPECT_FLOAT_EQ(h.m.Value, 90);

    // An element with 4 left that takes 10 is gone; the total falls by 4 only.
    h.m.ChangeHealth(static_cast<std::uint8_t>(1), -26.0f);
    // Earlier changes have already filled the list. Clearing it makes sure the report read below
    // comes from the destroying hit.
    h.reports.clear();
    h.m.ChangeHealth(static_cast<std::uint8_t>(1), -10.0f);
    EXPECT_EQ(h.ElementValue(1), -1) << "destroyed";
    EXPECT_FLOAT_EQ(h.m.Value, 60);
    ASSERT_FALSE(h.reports.empty());
    EXPECT_EQ(h.reports.back(), (std::pair<int, float>{1, 0.0f})) << "0 % is reported for it";
    // Only two elements are left to share this, so each loses 10. Were the destroyed one still
    // counted, each would lose about 6.67 and part of the damage would vanish.
    h.m.ChangeHealth(-20.0f);
    EXPECT_FLOAT_EQ(h.ElementValue(0), 20);
    EXPECT_FLOAT_EQ(h.ElementValue(2), 20);
    EXPECT_FLOAT_EQ(h.m.Value, 40);
}

TEST(HealthModule, HealingStopsAtTheElementsMaximum) {
    VehicleWorld w;
    Parts p(w, {"A0", "B1"});
    Health h;
    h.Init(p.list, 50);
    h.m.ChangeHealth(static_cast<std::uint8_t>(0), -10.0f);
    // The element is at 40, so 25 more would make 65. It stops at 50, and the total may rise only
    // by the 10 really gained, to 100 and not 115.
    h.m.ChangeHealth(static_cast<std::uint8_t>(0), 25.0f);
    EXPECT_FLOAT_EQ(h.ElementValue(0), 50);
    EXPECT_FLOAT_EQ(h.m.Value, 100);
    h.m.IncreaseHealth(10);  // 10 % of 100, already full
    EXPECT_FLOAT_EQ(h.m.Value, 100);
}

TEST(HealthModule, DiesOnceBelowTheLastTwentiethAndThenIgnoresChanges) {
    struct Case {
        float left;
        bool dies;
    };
    // The limit is 0.05 of a single health point, not a twentieth of the maximum, which would be
    // 0.5 for this element of 10. Exactly 0.05 still lives.
    for (const Case c : {Case{0.05f, false}, Case{0.049f, true}}) {
        SCOPED_TRACE(c.left);
        VehicleWorld w;
        Parts p(w, {"A0"});
        Health h;
        h.Init(p.list, 10);
        h.m.ChangeHealth(static_cast<std::uint8_t>(0), c.left - 10.0f);
        EXPECT_EQ(h.deaths, c.dies ? 1 : 0);
        // In the surviving case the first of these two hits causes the one death. In the other
        // case the car is already dead and both must be ignored.
        h.m.ChangeHealth(-100.0f);
        h.m.ChangeHealth(-100.0f);
        EXPECT_LE(h.deaths, 1) << "death is raised once";
        if (c.dies) {
            // Death clears Inited, and a later Init sets it again, which the revive test relies
            // on.
            EXPECT_FALSE(h.m.Inited);
        }
    }
}

TEST(HealthModule, UpdateModuleValueGivesEveryElementTheSameHealth) {
    VehicleWorld w;
    Parts p(w, {"A0", "B1"});
    Health h;
    h.Init(p.list, 20);
    // The argument is the health of one element, not of the car: two elements at 50 make a total
    // of 100, and the old 20 is replaced, not added to.
    h.m.UpdateModuleValue(50);
    EXPECT_FLOAT_EQ(h.ElementValue(0), 50);
    EXPECT_FLOAT_EQ(h.ElementValue(1), 50);
    EXPECT_FLOAT_EQ(h.m.MaxValue, 100);
    EXPECT_FLOAT_EQ(h.m.Value, 100);
}

TEST(HealthModule, RelayDamageIsTheHitSpeedOverFiveOrOverThreeInTheFifthLocation) {
    struct Case {
        int pack;
        float expected;
    };
    for (const Case c : {Case{1, 3}, Case{4, 3}, Case{5, 5}}) {
        SCOPED_TRACE(c.pack);
        VehicleWorld w;
        // The pack is set before the module and its relay exist, so the case holds whether they
        // read it at Init or at the hit.
        w.progress().levels().activePack = static_cast<std::uint8_t>(c.pack);
        Parts p(w, {"Body0", "Hull*"});
        Health h;
        h.Init(p.list, 100);
        auto* relay = p.list[1]->GetComponent<CarComponentDamage>();
        ASSERT_NE(relay, nullptr);
        auto* other = w.world.CreateObject("rock")->AddComponent<engine::BoxCollider>();
        engine::Collision hit;
        hit.collider = other;
        hit.gameObject = &other->gameObject();
        // No normal is given, so the whole speed counts: the root of 81 + 144 is 15. That makes 15
        // / 5 = 3 damage in packs 1 and 4, and 15 / 3 = 5 in pack 5.
        hit.relativeVelocity = {9, 12};  // 15 units per second
        relay->OnCollisionEnter(hit);
        EXPECT_NEAR(100 - h.m.Value, c.expected, 1e-4);
    }
}

TEST(HealthModule, WholeCarNumbersShareTheDamageLikeTheHull) {
    VehicleWorld w;
    Parts p(w, {"A0", "B1"});
    Health h;
    h.Init(p.list, 30);
    // 252 is far past the two elements and stands for the whole car, as does the 255 used with the
    // hull relay further down. The 20 is split into 10 each, leaving 20 of 30.
    h.m.ChangeHealth(static_cast<std::uint8_t>(252), -20.0f);
    EXPECT_FLOAT_EQ(h.ElementValue(0), 20);
    EXPECT_FLOAT_EQ(h.ElementValue(1), 20);
}

// The race's revive: the car's whole health into MaxValue and Value, Init
// again on the same parts, then half of it in a new first element.
void Revive(Health& h, const std::vector<engine::Object*>& parts, float maxHp) {
    // Calls the module's own Init instead of Health::Init, and hands back the action stored by the
    // first one, so reports still arrive and no handler is added twice.
    h.m.MaxValue = maxHp;
    h.m.Value = maxHp;
    h.m.Init(h.m.action, parts, 3);
    // Init has just overwritten both values with the total of the elements it built, so they must
    // be written again afterwards.
    h.m.MaxValue = maxHp;
    h.m.Value = 0.5f * maxHp;
    // Makes sure slot 0 exists before the next line assigns to it, since Init may leave the list
    // empty.
    h.m.ElementHealth.emplace_back(Car2DHealthModuleBase::ElementInfo{});
    h.m.ElementHealth[0] = Car2DHealthModuleBase::ElementInfo{0.5f * maxHp, maxHp};
}

// Adds up the elements independently of the module's running total, so a test can tell when Value
// and the elements drift apart. Empty slots are skipped.
float SumOfLivingElements(const Car2DHealthModuleBase& m) {
    float sum = 0;
    for (const auto& e : m.ElementHealth)
        if (e) sum += e->Value;
    return sum;
}

TEST(HealthModule, TheReviveLeavesHalfTheCarsHealthAndNoMore) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> parts;
    };
    // The two lists differ only in whether the element parts get relays. The second Init meets
    // different leftovers in each, yet both must end with the same health.
    const Case cases[] = {
        {"element parts with colliders", {"A0*", "B1*", "C2*", "Hull*"}},
        {"element parts without colliders", {"A0", "B1", "C2", "Hull*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleWorld w;
        Parts p(w, c.parts);
        Health h;
        h.Init(p.list, 100);
        ASSERT_EQ(h.m.LivingElements(), 3);
        // Taken while the car is whole, because the revive needs the full 300 and not whatever the
        // module holds after death.
        const float maxHp = h.m.MaxValue;
        ASSERT_FLOAT_EQ(maxHp, 300);
        h.m.ChangeHealth(-400.0f);
        ASSERT_EQ(h.deaths, 1);

        Revive(h, p.list, maxHp);
        EXPECT_TRUE(h.m.Inited);
        EXPECT_FLOAT_EQ(h.m.Value, 150);
        EXPECT_FLOAT_EQ(SumOfLivingElements(h.m), h.m.Value);
        // The revive's element is the only living one, so it takes all 30: 150 becomes 120, in the
        // element and in the total alike.
        h.m.ChangeHealth(-30.0f);
        EXPECT_FLOAT_EQ(h.m.Value, 120) << "the revived car takes damage from what it has";
        EXPECT_FLOAT_EQ(SumOfLivingElements(h.m), h.m.Value);
        h.m.ChangeHealth(-200.0f);
        EXPECT_EQ(h.deaths, 2) << "and dies again when it is used up";
    }
}

TEST(HealthModule, ASecondInitKeepsTheRelaysAndTheirOneBinding) {
    VehicleWorld w;
    Parts p(w, {"Body0*", "Hull*"});
    Health h;
    h.Init(p.list, 100);
    auto* body = p.list[0]->GetComponent<CarComponentDamage>();
    auto* hull = p.list[1]->GetComponent<CarComponentDamage>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hull, nullptr);
    h.m.ChangeHealth(-100.0f);  // dead
    ASSERT_EQ(h.deaths, 1);

    Revive(h, p.list, 100);
    EXPECT_EQ(h.m.LivingElements(), 1) << "the revive's own element only";
    EXPECT_EQ(p.list[0]->GetComponents<CarComponentDamage>().size(), 1u);
    // One relay on the hull: a second one would count every hull hit twice.
    EXPECT_EQ(p.list[1]->GetComponents<CarComponentDamage>().size(), 1u);
    // A second subscription on the same relay would subtract every hit twice, even with just one
    // relay on the part.
    EXPECT_EQ(hull->ElementDamageEvent.Count(), 1u);
    EXPECT_EQ(body->ElementDamageEvent.Count(), 1u);

    // Both relays still reach the car.
    body->ElementDamageEvent.Invoke(0, -10);
    // The revive left 50 in element 0. The body's hit on index 0 makes it 40, and the hull's 255
    // goes to the whole car, which is that same element, leaving 30.
    hull->ElementDamageEvent.Invoke(255, -10);
    EXPECT_FLOAT_EQ(h.m.Value, 30);
}

TEST(HealthModule, ARelayOutlivingItsModuleReachesNothing) {
    VehicleWorld w;
    Parts p(w, {"Body0*"});
    CarComponentDamage* relay = nullptr;
    {
        // The module dies at the end of this block while the world keeps the part and its relay.
        // It has to unsubscribe on the way out, or the next hit would call into a destroyed
        // object.
        Health h;
        h.Init(p.list, 100);
        relay = p.list[0]->GetComponent<CarComponentDamage>();
        EXPECT_TRUE(relay->ElementDamageEvent.HasSubscribers());
    }
    EXPECT_FALSE(relay->ElementDamageEvent.HasSubscribers());
}

TEST(HealthModule, ATriggerRelayReportsWhatEntersOnceItIsArmed) {
    VehicleWorld w;
    auto* area = w.world.CreateObject("area")->AddComponent<grumbold::WeaponTriggerComponentDamage>();
    auto* rocket = w.world.CreateObject("rocket")->AddComponent<engine::CircleCollider>();
    std::vector<engine::Collider*> seen;
    area->ElementDamageEvent.Add([&](engine::Collider& c) { seen.push_back(&c); });
    area->OnTriggerEnter(*rocket);
    EXPECT_TRUE(seen.empty()) << "not armed before its first frame";
    // One frame arms the trigger. The contact before it is dropped and not queued, which is why
    // exactly one is seen afterwards.
    w.Frames(1);
    area->OnTriggerEnter(*rocket);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], rocket);
}

}  // namespace
