// The race in a world of its own: one countdown, one result per race, a
// dead car never a winner, bonus messages that never run the pool dry, the
// time label, and coins kept on disk as soon as they are paid.
#include "tests/race/RaceFixture.h"

#include "core/xml/XML.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Text.h"
#include "race/hud/InterfaceView.h"
#include "race/pickups/Boosts.h"
#include "race/pickups/BoostsPool.h"
#include "race/pools/Pool.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/sensing/CarObserver.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using race_test::RaceWorld;

TEST(RaceCountdown, OnlyTheBriefingStartsItAndOnlyOnce) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::StartCounting, 1));
    // The back key in the briefing, a second briefing and stray button presses.
    w.hud().OnButtonStartClick();
    w.hud().OnClickButtonCommonRight();
    w.hud().ShowToDoList();
    w.Frames(10);
    w.hud().OnButtonStartClick();
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    w.Frames(5);
    EXPECT_EQ(w.Lines("countdown"), (std::vector<std::string>{"3", "2", "1", "go"}));
    EXPECT_EQ(w.Lines("race").size(), 1u);
}

TEST(RaceCountdown, TheCarStandsBrakedUntilTheGo) {
    RaceWorld w;
    auto* car = w.race().carController.Get();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(w.RunUntilState(gameState::StartCounting, 1));
    const float x0 = car->gameObject().position().x;
    w.Seconds(2.4);
    EXPECT_NEAR(car->gameObject().position().x, x0, 0.5) << "braked through 3, 2, 1";
    EXPECT_FALSE(w.race().isStarted());
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 3));
    w.Seconds(2);
    EXPECT_TRUE(w.race().isStarted());
    EXPECT_GT(car->gameObject().position().x, x0 + 3);
}

TEST(RaceResult, ADeathAfterTheFinishKeepsTheWinAndPaysOnce) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    // The player jumps past the line; the car then dies in the same second.
    auto* car = w.race().carController.Get();
    ASSERT_NE(car, nullptr);
    w.race().position(1);
    for (auto& t : w.race().carTransforms())
        if (t.Get() != &car->gameObject() && t.Get() != w.race().finish())
            t.Get()->SetPosition({-500, 200});
    car->gameObject().SetPosition(w.race().finish()->position() + engine::Vec2{5, 4});
    w.Frames(2);
    ASSERT_TRUE(w.race().isFinished);
    w.race().OnDie();
    w.race().OnDie();
    w.Seconds(2.5);
    EXPECT_EQ(w.Lines("outcome").size(), 1u);
    EXPECT_EQ(w.Lines("reward").size(), 1u);
    EXPECT_EQ(w.Lines("result"), (std::vector<std::string>{"win"}));
    EXPECT_NE(w.Lines("outcome")[0].find("alive=1"), std::string::npos);
    EXPECT_EQ(w.world.time().timeScale, 0) << "time stops 2 s after the result rule";
}

TEST(RaceResult, ADeadCarInFirstPlaceIsALoss) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    w.race().position(1);
    w.race().OnDie();  // the revive offer opens and runs out: the death is final
    w.Seconds(5 + 2.5);
    EXPECT_EQ(w.Lines("death"), (std::vector<std::string>{"first", "final"}));
    ASSERT_EQ(w.Lines("outcome").size(), 1u);
    EXPECT_NE(w.Lines("outcome")[0].find("alive=0"), std::string::npos);
    EXPECT_EQ(w.Lines("result"), (std::vector<std::string>{"lose"}));
    EXPECT_FALSE(ProgressManager::instance().levels().Pack(1).Level(1).isComplete);
    EXPECT_EQ(ProgressManager::instance().game().losePodryad, 1);
}

TEST(RaceResult, PaidCoinsAreOnDiskBeforeAnyStateSwitch) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    w.race().coins = 7;
    const int before = ProgressManager::instance().game().currency;
    w.race().TakeRevive = true;  // no offer: this death is final
    w.race().OnDie();
    w.Frames(1);
    engine::PrefsStore disk(w.folder);
    ASSERT_TRUE(disk.Load());
    const std::string game = disk.GetString("ProgressManager+Game+p_game");
    EXPECT_NE(game.find("<currency>" + std::to_string(before + 7) + "</currency>"), std::string::npos);
}

/// Jumps the player's car past the line in `place` (rivals ahead go past too).
void FinishIn(RaceWorld& w, int place) {
    auto* car = w.race().carController.Get();
    const auto line = w.race().finish()->position();
    int ahead = place - 1;
    for (auto& t : w.race().carTransforms()) {
        if (t.Get() == &car->gameObject() || t.Get() == w.race().finish()) continue;
        t.Get()->SetPosition(ahead-- > 0 ? line + engine::Vec2{40, 4} : engine::Vec2{-500, 200});
    }
    car->gameObject().SetPosition(line + engine::Vec2{5, 4});
    w.Frames(2);
}

TEST(RaceResult, EveryFinishAddsExactlyOneChallengeCupAndADeathNone) {
    // Place 0: the race ends in a final death instead.
    for (int place : {1, 2, 0}) {
        SCOPED_TRACE(place);
        RaceWorld w;
        auto& s = ProgressManager::instance().settings();
        s.chalengesStart = s.StartDailt = s.StartMissionsCups = true;
        s.forDailyStart = 1;
        s.dailyChal[1].collectedCup = 3;
        ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
        if (place > 0) {
            FinishIn(w, place);
            ASSERT_TRUE(w.race().isFinished);
        } else {
            w.race().TakeRevive = true;
            w.race().OnDie();
        }
        w.Seconds(3);
        // Level 1-1's mission (coins) is met by neither: a cup is a finish.
        EXPECT_EQ(s.dailyChal[1].collectedCup, place > 0 ? 4 : 3);
        EXPECT_EQ(s.dailyChal[0].collectedCup + s.dailyChal[2].collectedCup, 0);
    }
}

TEST(RaceResult, AWonChallengeRaceLeavesTheMapAsItWas) {
    // Level 1-1 won in first place, as the level itself or as a daily
    // challenge's race on it: only the level's own race marks it won and
    // opens the next one, in the store and on disk, and makes it the current.
    for (bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "a challenge race" : "the level's own race");
        RaceWorld w;
        auto& s = ProgressManager::instance().settings();
        s.chalengesStart = s.StartDailt = s.StartMissionsCups = challenge;
        ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
        FinishIn(w, 1);
        ASSERT_TRUE(w.race().isFinished);
        w.Seconds(3);
        ASSERT_EQ(w.Lines("result"), std::vector<std::string>{"win"});
        auto& levels = ProgressManager::instance().levels();
        EXPECT_EQ(levels.Pack(1).Level(1).isComplete, !challenge);
        EXPECT_EQ(levels.Pack(1).Level(1).isFirstPlace, !challenge);
        EXPECT_EQ(levels.Pack(1).Level(2).isOpen, !challenge);
        engine::PrefsStore disk(w.folder);
        ASSERT_TRUE(disk.Load());
        auto stored = XML::Deserialize<ProgressManager::Levels>(disk.GetString("ProgressManager+Levels+p_levels"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Pack(1).Level(2).isOpen, !challenge) << "on disk";
        w.hud().OnButtonLevelsClick();
        w.Seconds(2);
        EXPECT_EQ(int(levels.activeLevel), challenge ? 1 : 2);
    }
}

TEST(RaceBoosts, PickupsPayTheirKindAndTheirBurstGoesBackToThePool) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    w.Frames(3);
    ASSERT_TRUE(w.race().isStarted());
    auto& race = w.race();
    race.AddBoost(0, 2.9f, nullptr);
    race.AddBoost(0, 3, nullptr);
    EXPECT_EQ(race.coins, 5) << "a coin of 2.9 pays 2";
    auto* car = race.carController.Get();
    car->HealthModule->ChangeHealth(-car->HealthModule->MaxValue / 2);
    const float hurt = car->HealthModule->Value;
    race.AddBoost(1, 20, nullptr);
    EXPECT_GT(car->HealthModule->Value, hurt);
    auto* pool = grumbold::Pool::instance();
    ASSERT_NE(pool, nullptr);
    auto live = [&] {
        int n = 0;
        for (auto& h : *pool->allObjectsWithName("HealthParticle")) n += h.Get() && h.Get()->activeSelf();
        return n;
    };
    EXPECT_EQ(live(), 1);
    w.Seconds(2);
    EXPECT_EQ(live(), 0);
    // A pickup object is taken out of play.
    engine::Object* pickup = w.world.CreateObject("Coin");
    race.AddBoost(0, 1, pickup);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(race.coins, 6);
}

// Every kind of pickup by its rule: what it pays, its sound, and the burst
// at the car (a rocket's only for a pickup in the track, not for rockets
// given by a video or at the start).
TEST(RaceBoosts, EachKindPaysItsGaugeWithItsSoundAndItsBurst) {
    using Explosion = grumbold::Pool::Explosion;
    struct Case {
        const char* name;
        int kind;
        float cost;
        bool pickup;         ///< a pickup object in the track, else none
        bool weaponEnabled;
        const char* sound;
        Explosion burst;     ///< none: no burst
    };
    const Case cases[] = {
        {"a coin of 2.9", 0, 2.9f, false, true, "bns_money", Explosion::none},
        {"a health pickup", 1, 20, true, true, "bns_health", Explosion::exp3},
        {"a nitro pickup of 30 percent", 2, 30, true, true, "bns_nitro", Explosion::exp2},
        {"nitro without a pickup", 2, 10, false, true, "bns_nitro", Explosion::exp2},
        {"two rockets from a video, the launcher switched off", 3, 2, false, false, "bns_ammo", Explosion::none},
        {"a rocket pickup", 3, 1, true, true, "bns_ammo", Explosion::exp4},
        {"a rocket pickup while the launcher is switched off", 3, 1, true, false, "bns_ammo", Explosion::exp4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaceWorld w;
        ASSERT_TRUE(w.RunUntilStarted(6));
        auto& race = w.race();
        auto* car = race.carController.Get();
        car->HealthModule->ChangeHealth(-car->HealthModule->MaxValue / 2);
        auto& turbo = car->TurboModule->barrel;
        turbo.Value = 0;
        auto& rockets = car->WeaponModule->barrel();
        rockets.Value = 0;
        car->WeaponModule->SetEnabled(c.weaponEnabled);
        const float health = car->HealthModule->Value;
        const int coins = race.coins;
        auto* pool = grumbold::Pool::instance();
        auto bursts = [&](Explosion e) {
            int n = 0;
            if (e == Explosion::none) return 0;
            for (auto& h : *pool->allObjectsWithName(grumbold::Pool::name(e))) n += h.Get() && h.Get()->activeSelf();
            return n;
        };
        const int before = bursts(c.burst);
        w.trace.clear();
        engine::Object* pickup = c.pickup ? w.world.CreateObject("pickup") : nullptr;
        race.AddBoost(c.kind, c.cost, pickup);

        EXPECT_EQ(race.coins - coins, c.kind == 0 ? static_cast<int>(c.cost) : 0);
        if (c.kind == 1) {
            EXPECT_GT(car->HealthModule->Value, health);
        } else {
            EXPECT_EQ(car->HealthModule->Value, health);
        }
        EXPECT_FLOAT_EQ(turbo.Value, c.kind == 2 ? turbo.MaxValue / 100 * c.cost : 0);
        // The weapon counts four units a rocket; a video's rockets come even to a switched-off launcher.
        const bool loaded = c.kind == 3 && (!c.pickup || c.weaponEnabled);
        EXPECT_FLOAT_EQ(rockets.Value, loaded ? std::min(rockets.MaxValue, rockets.MaxValue / 100 * c.cost * 4) : 0);
        EXPECT_EQ(w.Lines("sound"), std::vector<std::string>{c.sound});
        if (c.burst != Explosion::none) {
            EXPECT_EQ(bursts(c.burst), before + 1);
        }
        if (c.kind == 3 && !c.pickup) {
            EXPECT_EQ(bursts(Explosion::exp4), 0) << "no burst for rockets given";
        }
        if (pickup) {
            EXPECT_FALSE(pickup->activeSelf()) << "a pickup leaves the track";
        }
    }
}

// A flip gives a nitro pickup at the car, taken at once: the back-flip
// amount for a flip backwards or a count of none, the front-flip amount for
// one forwards.
TEST(RaceBoosts, AFlipsNitroIsTheBackFlipAmountUnlessItWasForwards) {
    using grumbold::CarObserver;
    ASSERT_NE(CarObserver::NitroForBackFlip, CarObserver::NitroForFrontFlip) << "two amounts the table tells apart";
    struct Case {
        int dir;
        int amount;
    };
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted(6));
    auto& turbo = w.race().carController.Get()->TurboModule->barrel;
    for (const Case c : {Case{-2, CarObserver::NitroForBackFlip}, Case{-1, CarObserver::NitroForBackFlip},
                         Case{0, CarObserver::NitroForBackFlip}, Case{1, CarObserver::NitroForFrontFlip},
                         Case{3, CarObserver::NitroForFrontFlip}}) {
        SCOPED_TRACE(c.dir);
        turbo.Value = 0;
        const int flips = w.race().flipsCount;
        w.trace.clear();
        w.race().OnFlipAdd(c.dir);
        EXPECT_EQ(w.race().flipsCount, flips + 1);
        EXPECT_EQ(w.Lines("pickup"), std::vector<std::string>{"Nitro"});
        EXPECT_FLOAT_EQ(turbo.Value, std::min(turbo.MaxValue, turbo.MaxValue / 100 * static_cast<float>(c.amount)));
    }
}

// The losing streak and the boss flag: a final death on the boss level marks
// the boss lost and leaves the streak alone; elsewhere, outside a challenge,
// it grows the streak; a finish ends the streak; a new race clears the flag.
TEST(RaceResult, AFinalDeathMarksTheBossLostOrGrowsTheLosingStreak) {
    struct Case {
        const char* name;
        const char* level;
        const char* scene;
        bool challenge;
        bool finish;
        int streak;      ///< losePodryad after the race, from 2
        bool bossLost;   ///< loseBoss after the race, from false
    };
    const Case cases[] = {
        {"dead on the boss level 9", "1:9", "1_3", false, false, 2, true},
        {"dead on level 4", "1:4", "1_1", false, false, 3, false},
        {"dead on level 4 in a challenge", "1:4", "1_1", true, false, 2, false},
        {"dead on the boss level in a challenge", "1:9", "1_3", true, false, 2, true},
        {"a finish on level 4", "1:4", "1_1", false, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaceWorld w(c.level, c.scene);
        auto& game = ProgressManager::instance().game();
        game.losePodryad = 2;
        game.loseBoss = true;  // the last boss race was lost
        ProgressManager::instance().settings().chalengesStart = c.challenge;
        ASSERT_TRUE(w.RunUntilStarted(6));
        EXPECT_FALSE(game.loseBoss) << "a race that starts clears the flag";
        if (c.finish) {
            FinishIn(w, 1);
        } else {
            w.race().TakeRevive = true;
            w.race().OnDie();
        }
        EXPECT_EQ(game.losePodryad, c.streak);
        EXPECT_EQ(game.loseBoss, c.bossLost);
    }
}

TEST(RaceHud, BonusMessagesComeBackToThePool) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    // Far more messages than labels, a few at a time, as a long race gives them.
    for (int i = 0; i < 30; ++i) {
        for (int k = 0; k < 3; ++k) w.race().OnShowBonusMessage.Invoke("Flip", grumbold::AnimStyle::BonusMessageAnim);
        w.Seconds(1.2);
    }
    EXPECT_FALSE(w.Logged("No free labels!!!"));
}

TEST(RaceHud, TheTimeLeftNeverGoesBelowZero) {
    EXPECT_EQ(grumbold::SecondsLeft(60, 47.1f), 12);
    EXPECT_EQ(grumbold::SecondsLeft(60, 60), 0);
    EXPECT_EQ(grumbold::SecondsLeft(60, 75.5f), 0);
    using M = grumbold::InterfaceModel;
    EXPECT_EQ(M::FormatedTimeString(65), "01:05");
    EXPECT_EQ(M::FormatedTimeString(0), "00:00");
    EXPECT_EQ(M::FormatedTimeString(3599), "59:59");
}

TEST(RaceHud, ThePlaceLabelFollowsTheRanking) {
    RaceWorld w;
    auto* view = w.world.FindObjectOfType<grumbold::InterfaceView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->positionLable.Get(), nullptr);
    w.Frames(2);
    EXPECT_EQ(view->positionLable.Get()->text, "2/2");
    ASSERT_TRUE(w.RunUntilState(gameState::Race, 6));
    w.race().position(2);
    auto* car = w.race().carController.Get();
    for (auto& t : w.race().carTransforms())
        if (t.Get() != &car->gameObject() && t.Get() != w.race().finish()) t.Get()->SetPosition({-500, 200});
    w.Frames(2);
    EXPECT_EQ(view->positionLable.Get()->text, "1/2");
}

}  // namespace
