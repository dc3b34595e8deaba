// Ranking: places by x with the finish marker ranked like a car, the finish,
// a lost player, and the same-frame finish.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManagerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;

/// Records what the ranking reports.
class Recorder : public grumbold::RaceManagerBase {
public:
    // Reports are kept in call order, each with the place at the moment of the call, so a test can
    // check both what happened and that nothing else did.
    std::vector<std::string> reports;
    void OnPositionChanged() override { reports.push_back("place " + std::to_string(position())); }
    void OnLose() override {
        // The base handler runs first, so the report carries the place as it stands after that
        // handling.
        RaceManagerBase::OnLose();
        reports.push_back("lose " + std::to_string(position()));
    }
    void OnFinish() override {
        RaceManagerBase::OnFinish();
        reports.push_back("finish " + std::to_string(position()));
    }
};

struct Race {
    engine::World world;
    Object* player = nullptr;
    Object* finish = nullptr;
    std::vector<Object*> rivals;
    Recorder* ranking = nullptr;

    Race(float playerX, std::vector<float> rivalXs, float finishX = 100) {
        player = world.CreateObject("player");
        player->SetPosition({playerX, 0});
        finish = world.CreateObject("finish");
        finish->SetPosition({finishX, 0});
        for (float x : rivalXs) {
            rivals.push_back(world.CreateObject("rival"));
            rivals.back()->SetPosition({x, 0});
        }
        ranking = world.CreateObject("race")->AddComponent<Recorder>();
        ranking->Init(player, finish, rivals);
        // The player is seeded in last place. The finish marker is not counted as a car: with no
        // rivals the total is 1, with three it is 4.
        ranking->position(ranking->totalCars());
    }
    void Frame() { world.RunFrame(1.0 / 60.0); }
};

// The seeded place is already 1, so the first frame has no change to report, and crossing the line
// gives a finish without a place report before it.
TEST(Ranking, NoRivalsMeansFirstPlaceAndAFinishOnCrossing) {
    Race r(0, {});
    EXPECT_EQ(r.ranking->totalCars(), 1);
    EXPECT_EQ(r.ranking->position(), 1);
    r.ranking->StartRace();
    r.Frame();
    EXPECT_TRUE(r.ranking->reports.empty());
    r.player->SetPosition({101, 0});
    r.Frame();
    EXPECT_EQ(r.ranking->reports, (std::vector<std::string>{"finish 1"}));
    EXPECT_FALSE(r.ranking->isStarted());
}

// From the seeded place 4, one rival at 60 is ahead of the player at 50, hence a single report of
// place 2. That rival then passes the finish at 100 and must still count, or the player crossing
// at 120 would be first.
TEST(Ranking, ARivalPastTheFinishStaysAheadOfThePlayer) {
    Race r(50, {60, 40, 10});
    r.ranking->StartRace();
    r.Frame();
    EXPECT_EQ(r.ranking->reports, (std::vector<std::string>{"place 2"}));
    r.rivals[0]->SetPosition({130, 0});
    r.Frame();
    EXPECT_EQ(r.ranking->position(), 2);
    r.player->SetPosition({120, 0});
    r.Frame();
    EXPECT_EQ(r.ranking->reports.back(), "finish 2");
}

TEST(Ranking, ADestroyedRivalLeavesAndThePlayerMovesUp) {
    Race r(50, {60});
    r.ranking->StartRace();
    r.Frame();
    EXPECT_EQ(r.ranking->position(), 2);
    r.world.Destroy(r.rivals[0]);
    // Two frames leave room for the destroyed car to go and for the ranking to notice, whichever
    // comes first within a frame.
    r.Frame();
    r.Frame();
    EXPECT_EQ(r.ranking->position(), 1);
}

// The car is taken out of the ranking but its object lives on, so the loss reports the last place,
// 2. Destroying the object instead reports 0, as the next test shows.
TEST(Ranking, ThePlayerOutOfTheListIsALossWithThePlaceKept) {
    Race r(50, {60});
    r.ranking->StartRace();
    r.Frame();
    r.ranking->RemoveFromRanking(r.player);
    r.Frame();
    EXPECT_EQ(r.ranking->reports.back(), "lose 2");
    EXPECT_FALSE(r.ranking->isStarted());
}

TEST(Ranking, ADestroyedPlayerCarResetsThePlaceAndLoses) {
    Race r(50, {60});
    r.ranking->StartRace();
    r.Frame();
    r.world.Destroy(r.player);
    r.Frame();
    r.Frame();
    EXPECT_EQ(r.ranking->reports.back(), "lose 0");
}

TEST(Ranking, NothingMovesBeforeTheStart) {
    Race r(50, {60});
    r.Frame();
    r.Frame();
    EXPECT_EQ(r.ranking->timeElapsed(), 0);
    EXPECT_TRUE(r.ranking->reports.empty());
}

TEST(Ranking, OvertakenWhileBothCrossInTheSameFrameStillFinishes) {
    // The player leads; in one frame a rival passes it and both cross the
    // line. The player's index is unchanged (1), yet the race must end, in
    // second place.
    Race r(90, {85});
    r.ranking->StartRace();
    r.Frame();
    ASSERT_EQ(r.ranking->position(), 1);
    // From the front, the order changes from finish 100, player 90, rival 85 to rival 104, player
    // 102, finish 100. The player stays in the middle, so a check for a changed index alone would
    // miss the finish.
    r.player->SetPosition({102, 0});
    r.rivals[0]->SetPosition({104, 0});
    r.Frame();
    EXPECT_EQ(r.ranking->reports.back(), "finish 2");
    EXPECT_FALSE(r.ranking->isStarted());
}

TEST(Ranking, TheClockRunsOnScaledTime) {
    Race r(0, {});
    r.ranking->StartRace();
    for (int i = 0; i < 60; ++i) r.Frame();
    EXPECT_NEAR(r.ranking->timeElapsed(), 1.0, 1e-3);
    // Frames keep running at a time scale of 0 but add nothing to the clock, so it stays at the
    // one second gathered by the first 60 frames.
    r.world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) r.Frame();
    EXPECT_NEAR(r.ranking->timeElapsed(), 1.0, 1e-3);
}

}  // namespace
