// The race in a world of its own: one countdown, one result per race, a
// dead car never a winner, bonus messages that never run the pool dry, the
// time label, and coins kept on disk as soon as they are paid.
#include "tests/race/RaceFixture.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "race/hud/InterfaceView.h"
#include "race/pools/Pool.h"
#include "vehicles/Car2DController.h"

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
