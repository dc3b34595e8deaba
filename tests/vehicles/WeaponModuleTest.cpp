// The rocket launcher: salvo timing and the gauge, the pause between shots,
// the nearest target, ammunition, the rival's firing rule, the aim report
// and a launcher whose rocket is not in the game.
#include "VehicleWorld.h"
#include "engine/log/Trace.h"
#include "engine/scene/Templates.h"
#include "vehicles/interfaces/IItemBase.h"
#include "vehicles/modules/Car2DWeaponModuleBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using grumbold::Car2DWeaponModuleBase;
using vehicles_test::Vec2;

/// A launchable item that only remembers its launches.
class FakeRocket : public engine::Component, public grumbold::IItemBase {
public:
    // The launcher creates the rockets through a template, so a test can't hand them its list.
    // They all write through this shared pointer instead, and while it is null launches go
    // unrecorded.
    static inline std::vector<double>* launches = nullptr;
    // The values the launcher sets are only kept here. Nothing moves the rocket, so it stays where
    // it was launched.
    float fly = 0, turn = 0, speed = 0, damage = 0;
    engine::Object* target = nullptr;

    engine::Object* transform() const override { return &gameObject(); }
    void SetTransform(engine::Object*) override {}
    float FlyTime() const override { return fly; }
    void SetFlyTime(float v) override { fly = v; }
    float AngularSpeed() const override { return turn; }
    void SetAngularSpeed(float v) override { turn = v; }
    float Speed() const override { return speed; }
    void SetSpeed(float v) override { speed = v; }
    float _damage() const override { return damage; }
    void Set_damage(float v) override { damage = v; }
    // Switches the rocket on, as the template leaves it off, then notes its target and the world's
    // time. It never switches itself off again, so a launched rocket counts as in flight for the
    // rest of the test.
    void Go(Vec2 pos, engine::Object* dir, bool) override {
        gameObject().SetActive(true);
        gameObject().SetPosition(pos);
        target = dir;
        if (launches) launches->push_back(world().time().time);
    }
};

// Adds a launcher and a launch log to the vehicle world. The weapon is a member here and the world
// belongs to the base, so the weapon is destroyed before the world whose objects it uses.
struct WeaponWorld : vehicles_test::VehicleWorld {
    std::vector<double> launches;
    engine::Object* body = nullptr;
    std::unique_ptr<Car2DWeaponModuleBase> weapon = std::make_unique<Car2DWeaponModuleBase>();

    // Passing false leaves the rocket's template unregistered, while the launcher still asks for
    // it by name.
    explicit WeaponWorld(bool withRocket = true) {
        FakeRocket::launches = &launches;
        if (withRocket)
            world.templates().Register("FakeRocket", [](engine::World& w) {
                auto* o = w.CreateObject("FakeRocket");
                o->AddComponent<FakeRocket>();
                // A stored rocket waits switched off until Go activates it, so being active marks
                // it as launched.
                o->SetActive(false);
                return o;
            });
        body = world.CreateObject("Launcher");
        // The template's name has to be set before Init, which fills the launcher's store with
        // rockets made from it.
        weapon->Whizbang = "FakeRocket";
    }
    // The list dies with this struct, but the rockets live in the base's world and outlast it, so
    // the shared pointer is cleared first.
    ~WeaponWorld() { FakeRocket::launches = nullptr; }

    /// A player's launcher holding `rockets` of `capacity`, switched on.
    void Arm(float rockets, float capacity = 25, float salvo = 1, float pause = 1) {
        // The gauge is filled in before Init because its maximum also decides how many rockets the
        // store gets.
        weapon->barrel().MaxValue = capacity;
        weapon->barrel().Value = rockets;
        weapon->RocketNum = salvo;
        weapon->PauseTime = pause;
        weapon->StartPower = 0;
        weapon->Init(*body, [](const std::string&, engine::SpriteRenderer*) {});
        // Switching on comes last, once the launcher is set up, so every test that calls Arm can
        // fire at once.
        weapon->SetEnabled(true);
    }

    engine::Object* At(const char* name, Vec2 p) {
        auto* o = world.CreateObject(name);
        o->SetPosition(p);
        return o;
    }
};

TEST(WeaponModule, ASalvoLaunchesItsRocketsAFifthOfASecondApartAndUsesTheGaugeOnce) {
    WeaponWorld w;
    w.Arm(5, 25, 3);
    w.Frames(1);
    const double start = w.world.time().time;
    w.weapon->Fire();
    // The salvo has three rockets but costs one unit, so the gauge goes from 5 to 4.
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 4);
    w.Seconds(1);
    // The loop reads three entries, so a short list has to end the test here.
    ASSERT_EQ(w.launches.size(), 3u);
    // Each wait ends on the first frame at or past its 0.2 s.
    for (std::size_t i = 0; i < 3; ++i) {
        const double gaps = static_cast<double>(i);
        // The first rocket leaves within the Fire call itself, as its window has no width. The
        // third may leave between 0.4 s and 0.4333 s, since each of its two waits can run over by
        // up to one frame.
        EXPECT_GE(w.launches[i] - start, 0.2 * gaps - 1e-6);
        EXPECT_LE(w.launches[i] - start, (0.2 + 1.0 / 60) * gaps + 1e-6);
    }
    // Checked again after the last rocket, in case the later ones were charged as they left.
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 4);
}

TEST(WeaponModule, AShotDuringThePauseDoesNothingAndTheNextAfterItFires) {
    WeaponWorld w;
    w.Arm(5);
    w.weapon->Fire();
    w.Seconds(0.5);
    // Only 0.5 s of the 1 s pause are over. The shot is dropped and not kept for later, as the
    // single launch after it shows.
    w.weapon->Fire();
    EXPECT_EQ(w.launches.size(), 1u);
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 4);
    w.Seconds(0.6);
    // 1.1 s after the first shot but only 0.6 s after the refused one, so a refused shot must not
    // start the pause again.
    w.weapon->Fire();
    EXPECT_EQ(w.launches.size(), 2u);
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 3);
}

TEST(WeaponModule, HalfARocketLeftIsStillAShotAndTheGaugeStopsAtZero) {
    WeaponWorld w;
    w.Arm(0.5f);
    w.weapon->Fire();
    EXPECT_EQ(w.launches.size(), 1u);
    // 0.5 minus the cost of 1 would be -0.5, so the gauge has to be held at 0.
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 0);
    // The pause is over by now, which leaves the empty gauge as the only reason for the refusal.
    w.Seconds(1.1);
    w.weapon->Fire();
    EXPECT_EQ(w.launches.size(), 1u) << "an empty gauge fires nothing";
}

TEST(WeaponModule, WithEveryRocketInFlightAShotLaunchesNothingAndCostsNothing) {
    WeaponWorld w;
    w.Arm(5, 2);  // a store of two rockets
    w.weapon->Fire();
    w.Seconds(1.1);
    w.weapon->Fire();
    // This wait outlasts the pause, so the third shot can fail only because both rockets are still
    // out. The fake rockets never return to the store.
    w.Seconds(1.1);
    ASSERT_EQ(w.launches.size(), 2u);
    // The value is read and not written as a number, because the gauge was given 5 with a maximum
    // of 2. What matters is that the failed shot leaves it unchanged.
    const float before = w.weapon->barrel().Value;
    w.weapon->Fire();
    EXPECT_EQ(w.launches.size(), 2u);
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, before);
}

struct TargetCase {
    const char* name;
    std::vector<Vec2> targets;
    int removedBefore;  ///< a target destroyed before asking, or -1
    int expected;       ///< index of the chosen target, -1 for none
};

// The launcher stands at the origin. In the tie both targets are 8 away. In the plane case {1, 7}
// is nearer along x, but about 7.07 away against 6, so the first target wins.
const TargetCase kTargetCases[] = {
    {"no targets", {}, -1, -1},
    {"the nearer of two", {{10, 0}, {-5, 0}}, -1, 1},
    {"a tie keeps the earlier", {{8, 0}, {0, 8}}, -1, 0},
    {"distance is in the plane, not along x", {{6, 0}, {1, 7}}, -1, 0},
    {"a destroyed target is passed over", {{2, 0}, {9, 0}}, 0, 1},
};

TEST(WeaponModule, TheTargetIsTheNearestLiveOne) {
    for (const auto& c : kTargetCases) {
        SCOPED_TRACE(c.name);
        WeaponWorld w;
        w.Arm(5);
        std::vector<engine::Object*> targets;
        for (auto p : c.targets) {
            targets.push_back(w.At("Rival", p));
            w.weapon->AddTarget(targets.back());
        }
        if (c.removedBefore >= 0) {
            w.world.Destroy(targets[static_cast<std::size_t>(c.removedBefore)]);
            // Destroy takes effect at the end of a frame, so one has to pass before the target is
            // really gone.
            w.Frames(1);
        }
        engine::Object* expected = c.expected >= 0 ? targets[static_cast<std::size_t>(c.expected)] : nullptr;
        EXPECT_EQ(w.weapon->Target(), expected);
    }
}

TEST(WeaponModule, RocketsAreLaunchedAtTheNearestRival) {
    WeaponWorld w;
    w.Arm(5);
    auto* far = w.At("Far", {30, 0});
    auto* near = w.At("Near", {12, 0});
    // The far rival is added first, so a launcher that simply took the first in its list would
    // fail.
    w.weapon->AddTarget(far);
    w.weapon->AddTarget(near);
    w.weapon->Fire();
    auto* rocket = w.weapon->Storage.front()->gameObject().GetComponent<FakeRocket>();
    EXPECT_EQ(rocket->target, near);
    EXPECT_EQ(rocket->gameObject().position(), (Vec2{0, 2})) << "from 2 above the car";
    // A target taken off the list is no longer chosen even though its object still exists, and the
    // next nearest takes its place.
    w.weapon->RemoveTarget(near);
    EXPECT_EQ(w.weapon->Target(), far);
}

TEST(WeaponModule, ARocketInFlightIsNotHiddenWithTheCarThatFiredIt) {
    WeaponWorld w;
    w.Arm(5);
    w.weapon->Fire();
    engine::Object& rocket = w.weapon->Storage.front()->gameObject();
    w.body->SetActive(false);  // the rival activation parks the car
    // A child of the car would become inactive in the hierarchy together with it, so the rocket
    // must not hang under the car.
    EXPECT_TRUE(rocket.activeInHierarchy());
}

struct AmmoCase {
    const char* name;
    bool inited, enabled;
    float num;
    bool ignoreDisabled;
    float expected;  ///< rockets after, from 10 of 25
};

// The last flag gets past the switched-off state but not past missing set-up. The sum stops at the
// maximum, so 10 + 100 gives 25.
const AmmoCase kAmmoCases[] = {
    {"a pickup on an enabled launcher", true, true, 1, false, 11},
    {"a pickup on a disabled launcher", true, false, 1, false, 10},
    {"rockets without a pickup count while disabled", true, false, 3, true, 13},
    {"and while enabled", true, true, 3, true, 13},
    {"capped at the gauge", true, true, 100, true, 25},
    {"nothing before set-up", false, true, 3, true, 10},
};

TEST(WeaponModule, AmmunitionIsAddedAsTheTableSays) {
    for (const auto& c : kAmmoCases) {
        SCOPED_TRACE(c.name);
        WeaponWorld w;
        if (c.inited) w.Arm(10);
        // The gauge is written for every row, as the row without set-up never calls Arm.
        w.weapon->barrel().MaxValue = 25;
        w.weapon->barrel().Value = 10;
        // This has to follow Arm, which switches the launcher on and would undo a disabled row.
        w.weapon->SetEnabled(c.enabled);
        w.weapon->Increase(c.num, c.ignoreDisabled);
        EXPECT_FLOAT_EQ(w.weapon->barrel().Value, c.expected);
    }
}

struct RivalCase {
    const char* name;
    Vec2 rival;
    float rockets;
    bool fires;
};

// The reach is 30 and includes its end. {-20, -10} is about 22.4 away and fires, while {0, 5} is
// nearer but not behind the player. Unlike a player's launcher, which fires with half a rocket, a
// rival needs a whole one.
const RivalCase kRivalCases[] = {
    {"exactly its reach behind", {-30, 0}, 1, true},
    {"behind and below, within reach", {-20, -10}, 1, true},
    {"just past its reach", {-30.01f, 0}, 1, false},
    {"level with the player", {0, 5}, 1, false},
    {"ahead of the player", {10, 0}, 1, false},
    {"less than one rocket left", {-10, 0}, 0.9f, false},
};

TEST(WeaponModule, ARivalFiresFromBehindWithinItsReach) {
    for (const auto& c : kRivalCases) {
        SCOPED_TRACE(c.name);
        WeaponWorld w;
        auto* player = w.At("Car_Player_0", {0, 0});
        w.body->SetPosition(c.rival);
        w.weapon->barrel().MaxValue = 2;
        w.weapon->barrel().Value = c.rockets;
        w.weapon->StartPower = 0;
        // The rival is handed its target here, with rocket type 0 and a reach of 30, so no
        // AddTarget call is needed.
        w.weapon->InitAI(*w.body, 0, 30, player, {});
        w.weapon->SetEnabled(true);
        // Nobody calls Fire: the launcher has to decide by itself while the frames run.
        w.Frames(2);
        EXPECT_EQ(!w.launches.empty(), c.fires);
        if (c.fires) {
            EXPECT_EQ(w.weapon->Storage.front()->gameObject().GetComponent<FakeRocket>()->target, player);
        }
    }
}

TEST(WeaponModule, ARivalWithANegativeRocketTypeStaysUnarmed) {
    WeaponWorld w;
    auto* player = w.At("Car_Player_0", {0, 0});
    // Five units behind is well within reach, so position can't be the reason for holding fire.
    w.body->SetPosition({-5, 0});
    // The gauge starts at 2, so finding 0 afterwards shows that the set-up emptied it.
    w.weapon->barrel().Value = 2;
    w.weapon->InitAI(*w.body, -1, 30, player, {});
    w.weapon->SetEnabled(true);
    w.Frames(2);
    EXPECT_FALSE(w.weapon->Inited);
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 0);
    EXPECT_TRUE(w.launches.empty());
}

TEST(WeaponModule, TheAimReportGivesNoTargetAsZeroAndStopsWithItsSubscriber) {
    WeaponWorld w;
    w.Arm(5);
    w.Frames(1);
    std::vector<Vec2> reports;
    {
        // The subscription lasts as long as the returned object, so leaving the block ends it.
        auto subscription = Car2DWeaponModuleBase::SubscribeTarget([&](Vec2 p) { reports.push_back(p); });
        w.Frames(3);
        ASSERT_EQ(reports.size(), 3u) << "one report after every frame";
        // The launcher was given no targets, so each report has to be the zero vector.
        for (auto p : reports) EXPECT_EQ(p, (Vec2{0, 0}));
    }
    // The event is shared by all launchers. A subscriber left behind would keep a callback that
    // refers to this test's local list.
    EXPECT_FALSE(Car2DWeaponModuleBase::TargetEvent().HasSubscribers());
    w.Frames(2);
    EXPECT_EQ(reports.size(), 3u);
}

TEST(WeaponModule, WithoutItsRocketInTheGameASalvoIsFiredWithNothingToShowAndSaidOnce) {
    WeaponWorld w(false);
    std::vector<std::string> trace;
    engine::Trace::SetEnabled(true);
    engine::Trace::SetSink([&](const std::string& line) { trace.push_back(line); });
    w.Arm(5, 25, 2);
    // A second launcher looks for the same unknown rocket, so the single log line expected below
    // has to hold across launchers and not just for each one.
    Car2DWeaponModuleBase other;
    other.Whizbang = "FakeRocket";
    other.Init(*w.At("Other", {}), {});
    w.weapon->Fire();
    w.Seconds(0.5);
    // The sink refers to the local trace list, so it has to be removed before the test ends. It is
    // done ahead of the checks because a failed ASSERT returns at once.
    engine::Trace::ResetSink();
    engine::Trace::SetEnabled(false);

    EXPECT_TRUE(w.weapon->Storage.empty());
    // The salvo is still paid for with one unit although there is no rocket to launch. This
    // differs from a store whose rockets are all in flight, where the shot is free.
    EXPECT_FLOAT_EQ(w.weapon->barrel().Value, 4);
    int said = 0;
    // Each line adds 1 if it mentions the rocket and 0 if not, so lines about other things don't
    // count.
    for (const auto& l : w.log.lines) said += l.find("FakeRocket") != std::string::npos;
    EXPECT_EQ(said, 1);
    ASSERT_EQ(trace.size(), 1u);
    // The trace entry names the launching object and the size of the salvo, here 2.
    EXPECT_NE(trace[0].find("fire Launcher 2"), std::string::npos) << trace[0];
}

}  // namespace

#include "tests/support/RunGame.h"

#include <filesystem>

namespace {

TEST(WeaponModule, InARaceTheRivalsInPlayAreThePlayersTargetsAndTheRivalsFireBack) {
    auto prefs = testing_support::TempDir("weapon-race");
    // The autopilot drives without input, the trace puts each shot into the output searched below,
    // and a preferences folder of its own keeps earlier progress out of the run.
    auto run = testing_support::RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1",
                                         "--level", "1:12", "--autopilot", "--seconds", "40", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 1-12 is an arena: the rivals come from behind the player's car and stay
    // within reach of it for the first 40 s (on 1-2 the nitro cans carry it
    // out of their reach; on the kills levels the autopilot lets the rivals
    // behind it come past; on 1-6 its nose rams the ones it meets to death).
    // The autopilot fires only at a target the rival activation handed over.
    EXPECT_NE(run.out.find(" fire Car_Player_0 1"), std::string::npos) << run.out;
    // The name is cut off after the prefix, so a shot from any rival whose name begins this way
    // will do.
    EXPECT_NE(run.out.find(" fire Car_Enemy_1_"), std::string::npos) << run.out;
    std::filesystem::remove_all(prefs);
}

}  // namespace
