// Contact and trigger events: who hears them, when, with what, and what
// happens when handlers change the world.
#include "PhysicsScene.h"
#include "engine/physics/Collision.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Component;
using engine::Object;
using engine::Rigidbody;
using physics_test::Scene;
using physics_test::Vec2;

// Writes each enter and exit to a log shared by several listeners, as "own name, event, other
// name", so one list shows who heard what and in which order. Stays come once per step and are
// only counted, which keeps the log short enough to compare whole.
struct Listener : Component {
    explicit Listener(std::vector<std::string>* log) : log_(log) {}
    void OnCollisionEnter(const Collision& c) override {
        Add("enter", c.gameObject->name());
        // Kept by value, so a test can examine the collision after the handler has returned and
        // the step is over.
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        (void)c;
    }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.gameObject->name()); }
    void OnTriggerEnter(Collider& other) override { Add("trigger enter", other.gameObject().name()); }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override { Add("trigger exit", other.gameObject().name()); }
    void Add(const char* what, const std::string& other) {
        log_->push_back(gameObject().name() + " " + what + " " + other);
    }
    // Not owned. It must outlive the component, since exits may still be written while the world
    // is being torn down.
    std::vector<std::string>* log_;
    std::vector<Collision> enters;
    int stays = 0;
    int triggerStays = 0;
    std::function<void(const Collision&)> onEnter;
};

/// A body "car" whose collider sits on a child "hull": both objects hear.
struct Landing {
    std::vector<std::string> log;  // outlives the world, which tells of exits as it goes
    Scene s;
    Object* ground;
    Rigidbody* car;
    Object* hull;
    Listener* groundEars;
    Listener* carEars;
    Listener* hullEars;

    // The height is the free fall: the box is 1 m high, so its centre starts at 0.5 + height and
    // its underside at height above the ground's top at y = 0. With the default 2 the car starts
    // at y = 2.5.
    explicit Landing(float height = 2) {
        ground = s.Ground();
        groundEars = ground->AddComponent<Listener>(&log);
        auto* carObject = s.world.CreateObject("car");
        carObject->SetPosition({0, 0.5f + height});
        car = carObject->AddComponent<Rigidbody>();
        carEars = carObject->AddComponent<Listener>(&log);
        hull = s.world.CreateObject("hull", carObject);
        // The hull gets a collider but no body of its own, so it belongs to the car's body above
        // it. Contacts therefore name the hull as the object touched and the car as the body, and
        // both objects' listeners are told.
        hull->AddComponent<BoxCollider>();
        hullEars = hull->AddComponent<Listener>(&log);
    }
};

// The ground logs one line although two objects hear on the other side: there is one pair of
// colliders, and the other object it is given is the collider's (hull), not the body's (car).
TEST(ContactEvents, BothSidesAndTheBodysObjectHearAContact) {
    Landing l;
    l.s.Seconds(1);
    std::vector<std::string> expected{"ground enter hull", "car enter ground", "hull enter ground"};
    // Both lists are sorted because the order in which the hearers are told is not what is being
    // tested.
    std::sort(l.log.begin(), l.log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(l.log, expected);
    EXPECT_GT(l.hullEars->stays, 0);
    EXPECT_EQ(l.hullEars->stays, l.carEars->stays);
}

TEST(ContactEvents, EnterCarriesTheImpactSpeedNormalAndPoints) {
    Landing l(2);
    l.s.Seconds(1);
    ASSERT_EQ(l.hullEars->enters.size(), 1u);
    const Collision& c = l.hullEars->enters[0];
    // Speed after falling h from rest is sqrt(2gh): sqrt(2 * 9.81 * 2) = 6.26 m/s. The 10%
    // tolerance, about 0.63 m/s, leaves room for the fall being simulated in whole steps.
    const float impact = std::sqrt(2 * 9.81f * 2);
    // Taken before the solver stopped the fall.
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.1f * impact) << "the ground's velocity minus the car's";
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "from the ground towards the car";
    EXPECT_EQ(c.collider->gameObject().name(), "ground");
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground has no body";
    EXPECT_EQ(c.thisRigidbody, l.car);
    // The box lands flat, so the contact has two points, one near each lower corner, both at the
    // height of the ground's surface.
    ASSERT_EQ(c.contactCount, 2);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(c.GetContact(i).point.y, 0.0f, 0.05f);
    ASSERT_EQ(l.groundEars->enters.size(), 1u);
    // Seen from the ground the same contact has the opposite signs: relative velocity and normal
    // both point down.
    EXPECT_NEAR(l.groundEars->enters[0].relativeVelocity.y, -impact, 0.1f * impact);
    EXPECT_NEAR(l.groundEars->enters[0].normal.y, -1.0f, 1e-3f);
}

TEST(ContactEvents, EveryHearerOnASideGetsTheSameAccountAndTheOtherSideItsMirror) {
    Landing l(2);
    // A second listener on the same object makes three hearers on the car's side: two on the hull
    // and one on the body's object. The loop below compares the other two with the first.
    auto* second = l.hull->AddComponent<Listener>(&l.log);
    l.s.Seconds(1);
    ASSERT_EQ(l.hullEars->enters.size(), 1u);
    const Collision& first = l.hullEars->enters[0];
    ASSERT_EQ(first.contactCount, 2);
    for (const Listener* ears : {second, l.carEars}) {
        ASSERT_EQ(ears->enters.size(), 1u);
        const Collision& c = ears->enters[0];
        EXPECT_EQ(c.collider, first.collider);
        EXPECT_EQ(c.thisCollider, first.thisCollider);
        EXPECT_EQ(c.thisRigidbody, l.car);
        // Compared exactly, not within a tolerance: the hearers of one side must get the very same
        // numbers, not values worked out again for each.
        EXPECT_EQ(c.relativeVelocity, first.relativeVelocity);
        EXPECT_EQ(c.normal, first.normal);
        ASSERT_EQ(c.contactCount, first.contactCount);
        for (int i = 0; i < c.contactCount; ++i) {
            EXPECT_EQ(c.GetContact(i).point, first.GetContact(i).point);
            EXPECT_EQ(c.GetContact(i).normal, first.normal) << "each point's normal is the side's normal";
            EXPECT_EQ(c.GetContact(i).normalImpulse, first.GetContact(i).normalImpulse);
        }
    }
    ASSERT_EQ(l.groundEars->enters.size(), 1u);
    const Collision& g = l.groundEars->enters[0];
    // Only the directions are negated for the other side. The points are places in the world and
    // stay as they are, while the collider and the body swap between "this" and "other".
    EXPECT_EQ(g.normal, first.normal * -1.0f);
    EXPECT_EQ(g.relativeVelocity, first.relativeVelocity * -1.0f);
    EXPECT_EQ(g.collider, first.thisCollider);
    EXPECT_EQ(g.thisRigidbody, nullptr);
    EXPECT_EQ(g.rigidbody, l.car);
    ASSERT_EQ(g.contactCount, first.contactCount);
    for (int i = 0; i < g.contactCount; ++i) {
        EXPECT_EQ(g.GetContact(i).point, first.GetContact(i).point);
        EXPECT_EQ(g.GetContact(i).normal, g.normal);
    }
}

TEST(ContactEvents, StaysStopWhenTheBodySleeps) {
    // A short drop and four seconds leave the box time to settle and fall asleep before the stays
    // are read.
    Landing l(0.5f);
    l.s.Seconds(4);
    int stays = l.hullEars->stays;
    EXPECT_TRUE(l.car->IsSleeping());
    l.s.Seconds(1);
    EXPECT_EQ(l.hullEars->stays, stays);
    l.car->WakeUp();
    l.s.Steps(1);
    // The contact lasted through the sleep, so the single step after waking brings exactly one
    // more stay.
    EXPECT_EQ(l.hullEars->stays, stays + 1);
}

// Switching off or destroying a touching collider or body ends its contacts at
// once; the components still active hear the exit.
struct SwitchOffCase {
    const char* name;
    std::function<void(Landing&)> act;
    // The lines expected after the act, in any order; the test sorts them before comparing.
    std::vector<std::string> heard;
};
// Who hears the exit depends on what is still active. Switching off the car's object takes its
// child hull along, leaving only the ground to hear. Switching off just a collider or the body
// leaves both objects and their listeners active, so all three hear. The two destroy cases run a
// step before the log is read; the others are checked with no step at all.
const SwitchOffCase kSwitchOffs[] = {
    {"the car object switched off", [](Landing& l) { l.car->gameObject().SetActive(false); },
     {"ground exit hull"}},
    {"the hull's collider switched off", [](Landing& l) { l.hull->GetComponent<BoxCollider>()->SetEnabled(false); },
     {"ground exit hull", "hull exit ground", "car exit ground"}},
    {"the body's component switched off", [](Landing& l) { l.car->SetEnabled(false); },
     {"ground exit hull", "hull exit ground", "car exit ground"}},
    {"the body no longer simulated", [](Landing& l) { l.car->SetSimulated(false); },
     {"ground exit hull", "hull exit ground", "car exit ground"}},
    {"the car destroyed", [](Landing& l) { l.s.world.Destroy(&l.car->gameObject()); l.s.Steps(1); },
     {"ground exit hull"}},
    {"the ground destroyed", [](Landing& l) { l.s.world.Destroy(l.ground); l.s.Steps(1); },
     {"hull exit ground", "car exit ground"}},
};

TEST(ContactEvents, SwitchingOffATouchingColliderEndsTheContactAtOnce) {
    for (const auto& c : kSwitchOffs) {
        SCOPED_TRACE(c.name);
        Landing l(0.2f);
        l.s.Seconds(1);
        // Drops the enters of the landing, so that what is left in the log comes from the act
        // alone.
        l.log.clear();
        c.act(l);
        auto heard = l.log;
        std::sort(heard.begin(), heard.end());
        auto expected = c.heard;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(heard, expected);
    }
}

TEST(ContactEvents, ContactsComeBackWhenTheColliderDoes) {
    Landing l(0.2f);
    l.s.Seconds(1);
    auto* box = l.hull->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    l.s.Steps(1);
    box->SetEnabled(true);
    // Cleared after the collider is back on, so the enter looked for below must come from the
    // steps that follow and not from the first landing.
    l.log.clear();
    l.s.Steps(2);
    EXPECT_NE(std::find(l.log.begin(), l.log.end(), "ground enter hull"), l.log.end());
}

struct Spawner : Component {
    void OnCollisionEnter(const Collision&) override {
        // The spawned box lands on this same ground and causes an enter of its own. Without this
        // check each landing would make another box.
        if (spawned) return;
        // Box2D's world is locked during its step; handlers run after it.
        auto* o = world().CreateObject("spawned");
        // Well to the side of the box at x = 0, so it falls freely and comes to rest on the ground
        // with its centre at 0.5.
        o->SetPosition({4, 3});
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>();
        spawned = o;
    }
    engine::Handle<Object> spawned;
};

struct Destroyer : Component {
    void OnCollisionEnter(const Collision& c) override {
        // Takes the root, so a collider on a child brings down the whole hierarchy with its body.
        // The check keeps the component from destroying the object it sits on.
        if (&c.collider->gameObject() != &gameObject()) world().DestroyImmediate(c.gameObject->root());
    }
};

TEST(ContactEvents, HandlersMayCreateAndDestroyBodies) {
    Scene s;
    auto* ground = s.Ground();
    auto* spawner = ground->AddComponent<Spawner>();
    s.Box({0, 1});
    s.Seconds(0.5);
    ASSERT_TRUE(spawner->spawned);
    s.Seconds(2);
    EXPECT_NEAR(spawner->spawned->position().y, 0.5f, 0.03f) << "the new body fell and landed";

    Rigidbody* victim = s.Box({-5, 1}, {1, 1}, "victim");
    engine::Handle<Object> victimObject = &victim->gameObject();
    // Added once the first two boxes are resting on the ground: their enters are past, so the
    // victim's landing is the one that sets this off, and the body count drops by exactly one.
    ground->AddComponent<Destroyer>();
    int bodies = s.physics->bodyCount();
    s.Seconds(1);
    EXPECT_FALSE(victimObject) << "destroyed at once inside the handler";
    EXPECT_EQ(s.physics->bodyCount(), bodies - 1);
}

// Switches off each tagged box on the first landing, including one whose own event from the same
// step is still waiting to be delivered.
struct SwitchesOffWhatLands : Component {
    void OnCollisionEnter(const Collision& c) override {
        ++heard;
        for (auto* o : world().FindGameObjectsWithTag("box")) o->SetActive(false);
        (void)c;
    }
    int heard = 0;
};

TEST(ContactEvents, EventsOfObjectsSwitchedOffMeanwhileAreDropped) {
    std::vector<std::string> log;
    Scene s;
    auto* ground = s.Ground();
    auto* watcher = ground->AddComponent<SwitchesOffWhatLands>();
    // Same height and size, so both boxes reach the ground in the same step, which is what puts
    // two events in line at once.
    for (float x : {-2.0f, 2.0f}) {
        Rigidbody* b = s.Box({x, 1});
        b->gameObject().SetTag("box");
        b->gameObject().AddComponent<Listener>(&log);
    }
    s.Seconds(1);
    EXPECT_EQ(watcher->heard, 1) << "both boxes landed in the same step; the second event was dropped";
    // At most one line, because the first box may or may not hear its own enter before the
    // ground's handler switches it off. The second box must hear nothing.
    EXPECT_LE(log.size(), 1u);
}

TEST(ContactEvents, TriggerReportsEnterStayAndExitAndBlocksNothing) {
    std::vector<std::string> log;
    Scene s;
    auto* zone = s.world.CreateObject("zone");
    zone->SetPosition({0, 3});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({4, 1});
    zoneBox->SetTrigger(true);
    auto* zoneEars = zone->AddComponent<Listener>(&log);
    // There is no ground here. The zone spans y = 2.5 to 3.5, and in 1.5 s the box falls about 11
    // m, from 6 to roughly -5, so it enters and leaves the zone completely.
    Rigidbody* box = s.Box({0, 6}, {0.5f, 0.5f});
    auto* boxEars = box->gameObject().AddComponent<Listener>(&log);
    s.Seconds(1.5);
    EXPECT_LT(box->position().y, 0) << "fell through";
    // Not sorted, unlike the tests above: here the order counts too, with the zone told before the
    // box both times.
    EXPECT_EQ(log, (std::vector<std::string>{"zone trigger enter box", "box trigger enter zone",
                                             "zone trigger exit box", "box trigger exit zone"}));
    EXPECT_GT(zoneEars->triggerStays, 0);
    EXPECT_TRUE(boxEars->enters.empty());
}

/// Counts the contact callbacks it hears, all six or only the one it is given
/// (the others left to Component, which does nothing).
struct Tally : Component {
    // kKinds comes last and so equals the number of kinds; it sizes the arrays and bounds the
    // loops.
    enum Kind { Enter, Stay, Exit, TriggerEnter, TriggerStay, TriggerExit, kKinds };
    std::array<int, kKinds> heard{};
    void Count(Kind k) { ++heard[static_cast<std::size_t>(k)]; }
};
struct TallyAll : Tally {
    void OnCollisionEnter(const Collision&) override { Count(Enter); }
    void OnCollisionStay(const Collision&) override { Count(Stay); }
    void OnCollisionExit(const Collision&) override { Count(Exit); }
    void OnTriggerEnter(Collider&) override { Count(TriggerEnter); }
    void OnTriggerStay(Collider&) override { Count(TriggerStay); }
    void OnTriggerExit(Collider&) override { Count(TriggerExit); }
};
// Overrides all six callbacks but hands the kinds other than K on to Component. TallyOne<Stay>,
// for example, counts stays, and its OnCollisionEnter ends in Component's, leaving heard[Enter] at
// 0.
template <Tally::Kind K>
struct TallyOne : Tally {
    void OnCollisionEnter(const Collision& c) override { K == Enter ? Count(K) : Component::OnCollisionEnter(c); }
    void OnCollisionStay(const Collision& c) override { K == Stay ? Count(K) : Component::OnCollisionStay(c); }
    void OnCollisionExit(const Collision& c) override { K == Exit ? Count(K) : Component::OnCollisionExit(c); }
    void OnTriggerEnter(Collider& o) override { K == TriggerEnter ? Count(K) : Component::OnTriggerEnter(o); }
    void OnTriggerStay(Collider& o) override { K == TriggerStay ? Count(K) : Component::OnTriggerStay(o); }
    void OnTriggerExit(Collider& o) override { K == TriggerExit ? Count(K) : Component::OnTriggerExit(o); }
};

TEST(ContactEvents, AHandlerOfOneKindHearsAllOfItsKindWhateverItLeavesUnhandled) {
    // A box falls through a trigger onto the ground, is lifted off and falls
    // again: every kind of event comes twice over, after each component has
    // been offered (and passed on) every kind it does not handle.
    Scene s;
    s.Ground();
    auto* zone = s.world.CreateObject("zone");
    zone->SetPosition({0, 3});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({4, 1});
    zoneBox->SetTrigger(true);
    Rigidbody* box = s.Box({0, 6}, {0.5f, 0.5f});
    Object& o = box->gameObject();
    auto* all = o.AddComponent<TallyAll>();
    // In the order of Kind, because the checks below use the kind as the index: one[k] must be the
    // component that handles kind k.
    const std::array<Tally*, Tally::kKinds> one{
        o.AddComponent<TallyOne<Tally::Enter>>(),        o.AddComponent<TallyOne<Tally::Stay>>(),
        o.AddComponent<TallyOne<Tally::Exit>>(),         o.AddComponent<TallyOne<Tally::TriggerEnter>>(),
        o.AddComponent<TallyOne<Tally::TriggerStay>>(), o.AddComponent<TallyOne<Tally::TriggerExit>>()};
    for (int round = 0; round < 2; ++round) {
        s.Seconds(2);
        // Lifting the resting box off the ground ends that contact. The speed is cleared so that
        // each round is the same fall from rest, and the box is woken because it may have fallen
        // asleep on the ground.
        o.SetPosition({0, 6});
        box->SetVelocity({0, 0});
        box->WakeUp();
        // Lets the step notice the lift, so the second round's ground exit is also heard before
        // the counts are read.
        s.Steps(1);
    }
    for (int k = 0; k < Tally::kKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_GE(all->heard[i], 2) << "kind " << k;
        // The component with all six handlers is the measure: one that handles a single kind must
        // hear as many of that kind, however many others it passed on.
        EXPECT_EQ(one[i]->heard[i], all->heard[i]) << "kind " << k;
        for (int other = 0; other < Tally::kKinds; ++other)
            if (other != k) EXPECT_EQ(one[i]->heard[static_cast<std::size_t>(other)], 0);
    }
}

}  // namespace

namespace {

// Objects whose components all passed a kind of event over are not offered
// it again: until a component joins, or one that was switched off comes on.
TEST(ContactEvents, AHearerJoiningOrSwitchedOnWhereNobodyListenedHearsTheNextEvents) {
    for (bool joins : {true, false}) {
        SCOPED_TRACE(joins ? "a hearer added" : "a hearer switched on");
        Scene s;
        s.Ground();
        // Placed with its underside at y = 0, so it rests on the ground from the start.
        Rigidbody* box = s.Box({0, 0.5f});
        // A sleeping body gets no stays, which would leave the late hearer with nothing to hear.
        box->SetSleepingAllowed(false);
        Object& o = box->gameObject();
        o.AddComponent<TallyOne<Tally::TriggerExit>>();  // passes every contact over
        TallyAll* late = nullptr;
        if (!joins) {
            late = o.AddComponent<TallyAll>();
            // Switched off before the first step, so that during the second below it counts
            // nothing.
            late->SetEnabled(false);
        }
        s.Seconds(1);  // resting on the ground: a stay each step, heard by nobody
        if (joins) late = o.AddComponent<TallyAll>();
        else late->SetEnabled(true);
        s.Steps(3);
        // Exactly one stay for each of the three steps: the first step after joining is not
        // missed, and nothing from the time before is delivered late.
        EXPECT_EQ(late->heard[Tally::Stay], 3);
    }
}

}  // namespace
