// Rockets: the length of a physics step, hits and kills, targets, the sensor.
#include "tests/race/RaceFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "core/events/EventDispatcher.h"
#include "race/pools/Pool.h"
#include "race/rockets/RocketChecker.h"
#include "race/rockets/RocketScript.h"
#include "race/rockets/RocketStep.h"
#include "vehicles/Car2DController.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using grumbold::CappedRocketStep;
using grumbold::RocketScript;
using race_test::RaceWorld;

// Checks rockets from the arithmetic of one step up to whole launches in a started race. The first
// tests call the step functions directly. The later ones build a rocket from its prefab, or take
// one the player's weapon stores, then launch it with Go or give it a hit through AddDamage. They
// read the outcome from the statistics, the recorded lines, the pool's list of flying rockets and
// the event bus, mostly after running some frames so that the effects can show.
struct StepCase {
    const char* name;
    engine::Vec2 wanted;
    // Distance to the first collider in the way of the step; nullopt when nothing is in the way.
    std::optional<float> hit;
    engine::Vec2 expected;
};

// The result keeps the wanted direction and takes the shortest of the wanted length, the cap and
// the hit distance. Wanted {2, 0} with a hit at 0.5 gives {0.5, 0}; wanted {0, 20} with a hit at
// 10 gives {0, kMaxRocketStep}, as the cap comes first. The {0, 0} row matters because a move of
// no length has no direction to divide out.
const StepCase kSteps[] = {
    {"speed 100 at launch: 2 units, in reach", {2, 0}, std::nullopt, {2, 0}},
    {"0.2 s left: 20 units, capped", {20, 0}, std::nullopt, {grumbold::kMaxRocketStep, 0}},
    {"a wall 0.5 ahead stops it at the wall", {2, 0}, 0.5f, {0.5f, 0}},
    {"a wall behind the cap changes nothing", {0, 20}, 10.0f, {0, grumbold::kMaxRocketStep}},
    {"no move", {0, 0}, std::nullopt, {0, 0}},
};

TEST(RocketStep, NeverLongerThanTheCapNorPastTheFirstCollider) {
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        const engine::Vec2 got = CappedRocketStep(c.wanted, c.hit);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
}

TEST(RocketStep, AFastRocketDoesNotPassThroughAThinWallInTheWorld) {
    RaceWorld w;
    engine::Object* wall = w.world.CreateObject("Wall");
    wall->SetPosition({0, 500});
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 4});
    w.Frames(1);
    const engine::Vec2 from{-1.5f, 500};
    const engine::Vec2 step = grumbold::RocketStepInWorld(w.world, from, {20, 0});
    // The wall is 0.2 thick around x = 0, so its near face is at -0.1, which is 1.4 ahead of the
    // start at -1.5. The step may end at that face with 0.01 of tolerance, while the full 20 would
    // end at 18.5. The lower bound that follows rules out a step that stops far short.
    EXPECT_LE(from.x + step.x, -0.09f);
    EXPECT_GT(step.x, 1.0f);
}

// A started race with a rival to shoot at. If several rivals are active the last one found is
// kept, and with none the pointer stays null, so tests assert it before use.
struct Salvo {
    RaceWorld w;
    grumbold::Car2DAIController* rival = nullptr;
    Salvo() {
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a race
        // that fails to start is recorded here and the test body still runs.
        EXPECT_TRUE(w.RunUntilStarted());
        for (auto* ai : w.world.FindObjectsOfType<grumbold::Car2DAIController>())
            if (ai->gameObject().activeInHierarchy()) rival = ai;
    }
    // Makes a new rocket on each call. It gives null when the template or its RocketScript is
    // absent, so callers assert the result.
    RocketScript* Rocket() {
        engine::Object* o = w.world.templates().Instantiate("Rocket_Prefab");
        return o ? o->GetComponent<RocketScript>() : nullptr;
    }
};

TEST(Rocket, ARivalKilledByTwoHitsInOneStepCountsOneKill) {
    Salvo s;
    ASSERT_NE(s.rival, nullptr);
    RocketScript* a = s.Rocket();
    RocketScript* b = s.Rocket();
    ASSERT_TRUE(a && b);
    // Either rocket alone takes the rival's whole health. The second hit therefore lands on a
    // rival that is already beaten, with no frame run between the two.
    a->Set_damage(s.rival->HealthModule->Value);
    b->Set_damage(s.rival->HealthModule->Value);
    auto& stats = ProgressManager::instance().game().statistics;
    // The statistics come from the ProgressManager instance and not from this test's world, so the
    // checks compare with values taken before the hits instead of with zero.
    const int before = stats.killsByRocket;
    const int killed = s.w.race().enemiesKilled;
    const auto kills = s.w.Lines("kill").size(), hits = s.w.Lines("rocket").size();
    a->AddDamage(s.rival->gameObject());
    b->AddDamage(s.rival->gameObject());
    s.w.Frames(2);
    EXPECT_EQ(stats.killsByRocket, before + 1);
    EXPECT_EQ(s.w.race().enemiesKilled, killed + 1);
    EXPECT_EQ(s.w.Lines("kill").size(), kills + 1);
    // The second hit leaves no "rocket" line either: two calls to AddDamage add one line, not two.
    EXPECT_EQ(s.w.Lines("rocket").size(), hits + 1);
}

TEST(Rocket, AHitThatLeavesTheRivalAliveIsAHitButNoKill) {
    Salvo s;
    ASSERT_NE(s.rival, nullptr);
    RocketScript* a = s.Rocket();
    ASSERT_NE(a, nullptr);
    // A quarter of the current health leaves three quarters, so the hit must be recorded while the
    // rival lives on.
    a->Set_damage(s.rival->HealthModule->Value * 0.25f);
    const auto kills = s.w.Lines("kill").size();
    a->AddDamage(s.rival->gameObject());
    ASSERT_FALSE(s.w.Lines("rocket").empty());
    EXPECT_EQ(s.w.Lines("rocket").back(), "hit " + s.rival->gameObject().name());
    s.w.Frames(2);
    EXPECT_EQ(s.w.Lines("kill").size(), kills);
}

// Without a target at launch, the player's rocket takes the player's nearest
// rival; a rival's rocket never turns onto a rival.
TEST(Rocket, OnlyThePlayersRocketsTakeARivalAsTheirTarget) {
    struct Case { const char* name; bool enemy; bool getsTarget; };
    const Case cases[] = {{"player's rocket", false, true}, {"rival's rocket", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Salvo s;
        ASSERT_NE(s.rival, nullptr);
        RocketScript* r = s.Rocket();
        ASSERT_NE(r, nullptr);
        const engine::Vec2 high = s.rival->gameObject().position() + engine::Vec2{-10, 30};
        // The null target leaves the choice to the rocket. The launch point is 10 to the left of
        // the rival and 30 above it, about 31.6 units away, so the rocket should still be flying,
        // and listed in the pool, three frames later.
        r->Go(high, nullptr, c.enemy);
        s.w.Frames(3);
        auto* pool = grumbold::Pool::instance();
        ASSERT_NE(pool, nullptr);
        // Points into the pool's own list, so it is good only until a frame runs or a rocket is
        // added or removed.
        const grumbold::Pool::FlyingRocket* mine = nullptr;
        for (const auto& f : pool->rockets)
            if (f.transform.Get() == &r->gameObject()) mine = &f;
        ASSERT_NE(mine, nullptr);
        engine::Object* target = mine->transformTarget.Get();
        EXPECT_EQ(target != nullptr, c.getsTarget);
        if (target) {
            EXPECT_TRUE(target->CompareTag("CarEnemy"));
        }
    }
}

TEST(Rocket, ARocketThatHitsNothingExplodesAfterTwoSecondsAndLeavesSmoke) {
    Salvo s;
    RocketScript* r = s.Rocket();
    ASSERT_NE(r, nullptr);
    // Launched as a rival's rocket with no target, at a height of 400, so that it meets nothing
    // and only its flight time can end it.
    r->Go({0, 400}, nullptr, true);
    s.w.Frames(10);
    auto* pool = grumbold::Pool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->lst.empty());
    EXPECT_TRUE(r->gameObject().activeSelf());
    // Ten frames have already been flown, so 2.1 s more takes the rocket past two seconds with
    // some room.
    s.w.Seconds(2.1);
    EXPECT_FALSE(r->gameObject().activeSelf());
    for (const auto& f : pool->rockets) EXPECT_NE(f.transform.Get(), &r->gameObject());
    bool exploded = false;
    // The pool may hold no list under this name, and the flag then stays false. One active object
    // is enough, since the others in the list may be spares.
    if (const auto* all = pool->allObjectsWithName("CarExplodion"))
        for (const auto& h : *all)
            if (engine::Object* o = h.Get()) exploded = exploded || o->activeSelf();
    EXPECT_TRUE(exploded);
}

TEST(RocketChecker, LetsGoOfItsSensorWhenSwitchedOffOrDestroyed) {
    Salvo s;
    RocketScript* r = s.Rocket();
    ASSERT_NE(r, nullptr);
    auto* relay = r->gameObject().GetComponentInChildren<grumbold::WeaponTriggerComponentDamage>(true);
    ASSERT_NE(relay, nullptr);
    r->Go({0, 400}, nullptr, false);
    EXPECT_TRUE(relay->ElementDamageEvent.HasSubscribers());
    // Switching off and destroying are two separate ways for the checker to go, and the relay is
    // still there after both. A subscription left behind would call a checker that is off or gone.
    // The launch in between shows that Go subscribes again.
    r->gameObject().SetActive(false);
    EXPECT_FALSE(relay->ElementDamageEvent.HasSubscribers());
    r->Go({0, 400}, nullptr, false);
    EXPECT_TRUE(relay->ElementDamageEvent.HasSubscribers());
    s.w.world.Destroy(r->GetRocketChecker());
    s.w.Frames(1);
    EXPECT_FALSE(relay->ElementDamageEvent.HasSubscribers());
}

}  // namespace

namespace {

TEST(Rocket, ARocketInFlightFliesOnWhenTheCarThatFiredItIsHidden) {
    race_test::RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    auto* car = w.race().carController.Get();
    ASSERT_NE(car, nullptr);
    RocketScript* rocket = nullptr;
    // The rocket must be one the weapon itself stores, since a fresh copy of the prefab would have
    // no tie to the car. Rockets already switched on are passed over.
    for (const auto& h : car->WeaponModule->Storage)
        if (auto* r = dynamic_cast<RocketScript*>(h.Get()); r && !r->gameObject().activeSelf()) rocket = r;
    ASSERT_NE(rocket, nullptr) << "the player's weapon holds its rockets";
    rocket->Go(car->gameObject().position() + engine::Vec2{0, 40}, nullptr, false);
    car->gameObject().SetActive(false);
    w.Frames(3);
    // activeInHierarchy is also false when a parent is off, so this catches a launched rocket that
    // still hangs under the hidden car; activeSelf would not.
    EXPECT_TRUE(rocket->gameObject().activeInHierarchy());
}

}  // namespace

namespace {

// Global because the listener is a plain function and can carry no state of its own; set back to
// zero before each case.
int g_reports = 0;
void CountReport(const std::any&) { ++g_reports; }

TEST(RocketChecker, ReportsOnceWhenThePlayersRocketReachesTheRivalItWasLaunchedAt) {
    race_test::RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    grumbold::Car2DAIController* rival = nullptr;
    for (auto* ai : w.world.FindObjectsOfType<grumbold::Car2DAIController>())
        if (ai->gameObject().activeInHierarchy()) rival = ai;
    ASSERT_NE(rival, nullptr);
    // The collider tagged "CarEnemy" is the one handed to the trigger below; the rival may have
    // colliders with other tags.
    engine::Collider* hull = nullptr;
    for (auto* c : rival->gameObject().GetComponentsInChildren<engine::Collider>())
        if (c->CompareTag("CarEnemy")) hull = c;
    ASSERT_NE(hull, nullptr);
    auto& bus = Ornis::EventDispatcher::Instance();
    const auto listener = Ornis::EventCallback::Of(&CountReport);
    bus.RegisterListener(Ornis::EventID::RocketCheckerEvent, listener);
    g_reports = 0;
    struct Case { const char* name; bool enemy; engine::Object* target; int reports; };
    const Case cases[] = {
        {"player's rocket at this rival", false, &rival->gameObject(), 1},
        {"player's rocket at no rival", false, nullptr, 0},
        {"rival's rocket", true, &rival->gameObject(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports = 0;
        // A new rocket for each case, so that a report already made by one cannot silence the
        // next.
        engine::Object* o = w.world.templates().Instantiate("Rocket_Prefab");
        ASSERT_NE(o, nullptr);
        o->GetComponent<RocketScript>()->Go({0, 600}, c.target, c.enemy);
        auto* relay = o->GetComponent<grumbold::WeaponTriggerComponentDamage>();
        ASSERT_NE(relay, nullptr);
        // The contact is made by hand, so neither flight nor a physics step is needed. The second
        // call repeats the same contact and must add nothing: the player's rocket at this rival
        // stays at 1 report.
        relay->OnTriggerEnter(*hull);
        relay->OnTriggerEnter(*hull);
        EXPECT_EQ(g_reports, c.reports);
    }
    // The bus is shared beyond this test, and a listener left on it would go on counting in
    // others.
    bus.RemoveListener(Ornis::EventID::RocketCheckerEvent, listener);
}

}  // namespace
