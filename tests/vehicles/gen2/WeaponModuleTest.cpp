// The second generation's launcher: single shots and volleys paid from the
// gauge, the push, the item's start, the nearest target, and the AI's watch
// that says "AIShoot" once each time the main car comes into range.
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/gen2/NEWCar2DWeaponModuleBase.h"
#include "vehicles/interfaces/IItemBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using grumbold::NEWCar2DWeaponModuleBase;
using vehicles_test::Vec2;
using vehicles_test::VehicleWorld;

/// A launchable item that remembers how it was launched.
class FakeItem : public engine::Component, public grumbold::IItemBase {
public:
    int goes = 0;
    Vec2 from;
    engine::Object* target = nullptr;
    // Starts true so that a false seen later can only have been written by Go.
    bool ai = true;

    engine::Object* transform() const override { return &gameObject(); }
    // The rest of the interface is a stub: getters return 0 and setters drop their value, as the
    // tests read only what Go stored.
    void SetTransform(engine::Object*) override {}
    float FlyTime() const override { return 0; }
    void SetFlyTime(float) override {}
    float AngularSpeed() const override { return 0; }
    void SetAngularSpeed(float) override {}
    float Speed() const override { return 0; }
    void SetSpeed(float) override {}
    float _damage() const override { return 0; }
    void Set_damage(float) override {}
    void Go(Vec2 pos, engine::Object* dir, bool isAI) override {
        ++goes;
        from = pos;
        target = dir;
        ai = isAI;
    }
};

// A car with a muzzle and a switched-on launcher holding 5 of 10 units. The shot callback collects
// the launched objects in order. It captures the rig's address, so the rig must not be copied or
// moved.
struct WeaponRig : VehicleWorld {
    engine::Object* car = nullptr;
    engine::Object* muzzle = nullptr;
    NEWCar2DWeaponModuleBase* weapon = nullptr;
    std::vector<engine::Object*> shot;

    WeaponRig() {
        physics->SetGravity({0, 0});
        car = world.CreateObject("car");
        muzzle = world.CreateObject("muzzle", car);
        muzzle->SetLocalPosition({1, 1});
        weapon = car->AddComponent<NEWCar2DWeaponModuleBase>();
        weapon->Init(muzzle, {}, [this](engine::Object& o) { shot.push_back(&o); });
        weapon->_Barrel().MaxValue = 10;
        weapon->_Barrel().SetValue(5);
        weapon->SetModuleEnabled(true);
    }
    // Builds an item the way the launcher expects to find it: inactive, with a body and an
    // IItemBase. It waits far from the firing points, so a changed position proves the launch
    // placed it, and without drag its speed after one step is exactly force times 0.02.
    engine::Rigidbody* Item(const char* name = "item") {
        auto* o = world.CreateObject(name);
        o->SetPosition({-50, -50});
        o->AddComponent<FakeItem>();
        auto* b = o->AddComponent<engine::Rigidbody>();
        b->SetDrag(0);
        // Inactive until fired, which lets the tests read activeSelf as "was launched".
        o->SetActive(false);
        return b;
    }
    float ammo() { return weapon->_Barrel().Value(); }
};

TEST(Gen2Weapon, AShotStartsTheItemAtTheMuzzlePointTowardsTheTargetAndPushesIt) {
    struct Case {
        const char* name;
        // Empty means the launcher's own default force of 400.
        std::optional<float> force;
        Vec2 direction;
        float speed;  // after one physics step, for an item of mass 1
    };
    const Case cases[] = {
        {"without a force: 400 times the direction", std::nullopt, {1, 0}, 400 * 0.02f},
        {"with a force of its own", 100.0f, {0, 1}, 100 * 0.02f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig r;
        auto* target = r.world.CreateObject("rival");
        target->SetPosition({20, 0});
        // Registered before the shot, because the item receives its target at launch.
        r.weapon->AddTarget(target);
        auto* item = r.Item();
        r.weapon->Fire(item, {3, 4}, c.direction, c.force);
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(item->gameObject().position(), (Vec2{3, 4}));
        auto* fake = item->gameObject().GetComponent<FakeItem>();
        EXPECT_EQ(fake->goes, 1);
        EXPECT_EQ(fake->from, (Vec2{3, 4}));
        EXPECT_EQ(fake->target, target);
        EXPECT_FALSE(fake->ai);
        EXPECT_EQ(r.shot, (std::vector<engine::Object*>{&item->gameObject()}));
        // One shot costs one unit of the rig's 5.
        EXPECT_FLOAT_EQ(r.ammo(), 4);
        // A single physics step: 400 * 0.02 = 8 for the default force and 100 * 0.02 = 2 for the
        // given one.
        r.world.RunFrame(0.02);
        EXPECT_NEAR(engine::Vec2::Dot(item->velocity(), c.direction), c.speed, 1e-3);
    }
}

TEST(Gen2Weapon, AnItemLeavesWithTheMuzzlesVelocity) {
    WeaponRig r;
    auto* muzzleBody = r.muzzle->AddComponent<engine::Rigidbody>();
    muzzleBody->SetVelocity({12, 0});
    auto* item = r.Item();
    // The force is an explicit 0; left out, it would fall back to the default and mix a push into
    // the velocity. No frame runs before the check, so the muzzle's velocity must be on the item
    // as soon as the call returns.
    r.weapon->FireOnce(item, {0, 0}, {0, 1}, 0.0f);
    EXPECT_EQ(item->velocity(), (Vec2{12, 0}));
}

TEST(Gen2Weapon, AVolleyFiresItsItemsApartAndEachChecksTheGauge) {
    struct Case {
        const char* name;
        float ammo;
        int fired;
        float ammoAfter;
    };
    // The first item pays one unit for the whole volley, so 5 becomes 4. With a single unit that
    // payment leaves 0, and the later items find the gauge empty and stay behind.
    const Case cases[] = {
        {"one unit fires only the first item", 1, 1, 0},
        {"five units fire all three for one unit", 5, 3, 4},
        {"an empty gauge fires nothing and pays nothing", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig r;
        r.weapon->_Barrel().SetValue(c.ammo);
        std::vector<engine::Rigidbody*> items{r.Item("a"), r.Item("b"), r.Item("c")};
        // The 2 is a rate, two items a second, so launches fall at 0, 0.5 and 1 second. The checks
        // at 0.45 and 0.6 lie on either side of the second launch, and the one at 1.6 comes after
        // the third.
        r.weapon->Fire(items, 2, {0, 0}, {1, 0});
        auto shots = [&r] { return static_cast<int>(r.shot.size()); };
        // The min lets the same line serve the cases in which fewer items leave.
        EXPECT_EQ(shots(), std::min(c.fired, 1)) << "the first at once";
        r.Seconds(0.45);
        EXPECT_EQ(shots(), std::min(c.fired, 1));
        r.Seconds(0.15);
        EXPECT_EQ(shots(), std::min(c.fired, 2)) << "the next half a second later";
        r.Seconds(1);
        EXPECT_EQ(shots(), c.fired);
        EXPECT_FLOAT_EQ(r.ammo(), c.ammoAfter);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->gameObject().activeSelf(), i < c.fired);
    }
}

TEST(Gen2Weapon, AShotThatDoesNotLeaveCostsNothing) {
    WeaponRig r;
    r.weapon->SetModuleEnabled(false);
    auto* item = r.Item();
    r.weapon->Fire(item, {0, 0}, {1, 0});
    // The braces select the volley form. At five a second its two items would both be out well
    // within the second that follows.
    r.weapon->Fire({item, r.Item()}, 5, {0, 0}, {1, 0});
    r.Seconds(1);
    EXPECT_TRUE(r.shot.empty());
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(r.ammo(), 5);
}

TEST(Gen2Weapon, TheNearestTargetIsMeasuredFromTheCarAndATieKeepsTheEarlierOne) {
    WeaponRig r;
    r.car->SetPosition({0, 0});
    // From the muzzle b would be 2 away and a 18; from the car both are 8 away.
    r.muzzle->SetLocalPosition({10, 0});  // nearer to b than to a, but the car decides
    auto* a = r.world.CreateObject("a");
    auto* b = r.world.CreateObject("b");
    auto* c = r.world.CreateObject("c");
    a->SetPosition({-8, 0});
    b->SetPosition({8, 0});
    c->SetPosition({0, 20});
    // The far c goes in first, so simply taking the head of the list would fail.
    for (auto* t : {c, a, b}) r.weapon->AddTarget(t);
    EXPECT_EQ(r.weapon->Target(), a) << "8 and 8: the earlier in the list";
    EXPECT_EQ(r.weapon->newTarget.Get(), a);
    r.weapon->RemoveTarget(a);
    // Read without calling Target() first: removing a target must itself refresh newTarget.
    EXPECT_EQ(r.weapon->newTarget.Get(), b);
    // Destroyed but not removed through RemoveTarget, so the search has to cope with an entry
    // whose object is gone.
    r.world.DestroyImmediate(b);
    EXPECT_EQ(r.weapon->Target(), c) << "a target that is gone is passed over";
}

TEST(Gen2Weapon, TheAISaysAIShootOnceEachTimeTheMainCarComesIntoRangeAhead) {
    VehicleWorld w;
    auto* rival = w.world.CreateObject("rival");
    auto* main = w.world.CreateObject("player");
    auto* weapon = rival->AddComponent<NEWCar2DWeaponModuleBase>();
    weapon->_Barrel().MaxValue = 5;
    weapon->_Barrel().SetValue(2);
    weapon->SetModuleEnabled(true);
    weapon->InitAI(rival, 0, 30, main, {});
    EXPECT_FLOAT_EQ(weapon->Radius, 30) << "InitAI keeps the radius it is given";
    EXPECT_EQ(weapon->Targets.size(), 1u);

    // The steps run in sequence on one launcher, each starting from the state the last one left,
    // so their order matters and `said` is a running total.
    struct Step {
        const char* name;
        float mainX;
        float ammo;
        int said;  // "AIShoot" lines so far
    };
    // The watch is armed again whenever a condition fails: not ahead, out of range, or less than
    // one unit. That is why refilling from 0.5 to 1 at an unchanged distance of 5 counts as a new
    // entry and brings the total to 3. The radius itself is inside the range.
    const Step steps[] = {
        {"out of range", 40, 2, 0},
        {"comes into range, exactly at the radius", 30, 2, 1},
        {"stays in range", 10, 2, 1},
        {"level with the rival is not ahead", 0, 2, 1},
        {"ahead again is a new entry", 5, 2, 2},
        {"below one unit the rival holds", 5, 0.5f, 2},
        {"a unit again", 5, 1, 3},
        {"behind the rival", -5, 1, 3},
    };
    auto said = [&w] {
        int n = 0;
        for (const auto& l : w.log.lines) n += l == "error: AIShoot";
        return n;
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        main->SetPosition({s.mainX, 0});
        weapon->_Barrel().SetValue(s.ammo);
        // Twenty frames give the watch many chances to repeat itself, so a line per frame would
        // overshoot the total.
        w.Frames(20);
        EXPECT_EQ(said(), s.said);
    }
    EXPECT_FLOAT_EQ(weapon->_Barrel().Value(), 1) << "the AI never fires";
}

TEST(Gen2Weapon, ANegativeRocketTypeOnlyEmptiesTheGauge) {
    VehicleWorld w;
    auto* rival = w.world.CreateObject("rival");
    auto* weapon = rival->AddComponent<NEWCar2DWeaponModuleBase>();
    weapon->_Barrel().MaxValue = 5;
    weapon->_Barrel().SetValue(3);
    // With -1 as the type, InitAI takes the content from 3 to 0 and leaves the rest of the set-up
    // undone: the player passed here does not become a target and isAI stays false.
    weapon->InitAI(rival, -1, 30, w.world.CreateObject("player"), {});
    EXPECT_FLOAT_EQ(weapon->_Barrel().Value(), 0);
    EXPECT_FALSE(weapon->moduleInited());
    EXPECT_FALSE(weapon->isAI);
    EXPECT_TRUE(weapon->Targets.empty());
}

}  // namespace
