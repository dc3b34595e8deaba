// The test scenes' components on their edges: the ranking test's clock and
// counts, the pools, the free camera's location, the screenshot recorder,
// the speed test's finish and the demo cars.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "race/pools/Pool.h"
#include "race/world/ParallaxSystem.h"
#include "services/debug/DebugSceneModel.h"
#include "services/debug/MovingCarPlayer.h"
#include "services/debug/SpeedTestExample.h"
#include "services/samples/CameraController.h"
#include "services/samples/Car2DControllerExample.h"
#include "services/samples/ParticlePoolExample.h"
#include "services/samples/RaceManagerExample.h"
#include "services/samples/chupscreen.h"
#include "services/samples/test_pool.h"
#include "tests/services/samples/SampleFixture.h"

namespace samples_test {
namespace {

// Fractions are cut off, not rounded: 9.9 gives 0:09, and 3599.5 gives 59:59 where rounding would
// give 60:00. Minutes are not padded, so 605 seconds, 10 * 60 + 5, read 10:05.
TEST(RaceManagerExampleClock, WholeMinutesAndSecondsWithTwoDigitSeconds) {
    const std::pair<float, const char*> cases[] = {{0, "0:00"},   {9.9f, "0:09"},   {59, "0:59"},
                                                   {60, "1:00"},  {605, "10:05"},   {3599.5f, "59:59"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(RaceManagerExample::TimeText(seconds), text) << seconds;
}

class RankingTest : public SampleWorldTest {
protected:
    // Builds a race with its finish at x = 100. The car, finish and rivals are handed over before
    // the first frame, so the component has them when it first runs; StartRace is left to the
    // test.
    RaceManagerExample* Race(std::vector<engine::Object*> rivals) {
        auto* race = world.CreateObject("race")->AddComponent<RaceManagerExample>();
        car = world.CreateObject("car");
        finish = world.CreateObject("finish");
        finish->SetPosition({100, 0});
        race->obj_Car = car;
        race->obj_Finish = finish;
        for (auto* r : rivals) race->obj_enemies.emplace_back(r);
        Frames(1);
        return race;
    }
    engine::Object* car = nullptr;
    engine::Object* finish = nullptr;
};

TEST_F(RankingTest, WithNoRivalsTheCarIsFirstUntilItPassesTheFinish) {
    auto* race = Race({});
    // The finish takes part in the ranking but is not counted as a car, so the count without
    // rivals is 1 and not 2.
    EXPECT_EQ(race->carCount(), 1) << "the car and the finish are ranked";
    race->StartRace();
    Frames(2);
    EXPECT_EQ(race->position(), 1);
    EXPECT_TRUE(race->isStarted());
    // One unit past the finish at x = 100; a single frame is enough to end the race.
    car->SetPosition({101, 0});
    Frames(1);
    EXPECT_FALSE(race->isStarted());
    EXPECT_EQ(Logged("OnFinish"), 1);
}

// With rivals at 10 and 20 ahead of it, the car is third. Once the one at 20 is destroyed, two
// cars are left and the car is second, while the logged total keeps the three that started: 2/2/3.
TEST_F(RankingTest, ADestroyedRivalIsDroppedAndNoLongerCreeps) {
    auto* ahead = world.CreateObject("ahead");
    ahead->SetPosition({10, 0});
    auto* gone = world.CreateObject("gone");
    gone->SetPosition({20, 0});
    auto* race = Race({ahead, gone});
    race->StartRace();
    Frames(2);
    EXPECT_EQ(race->position(), 3);
    EXPECT_GT(ahead->position().x, 10) << "a rival creeps forward";
    world.Destroy(gone);
    Frames(2);
    EXPECT_EQ(race->carCount(), 2);
    EXPECT_EQ(race->position(), 2);
    EXPECT_EQ(Logged("2/2/3"), 1) << "place / cars still ranked / cars at the start";
}

TEST_F(SampleWorldTest, TheEffectPoolsFanOfKindNoneThrowsNothing) {
    Load("test_pool");
    EXPECT_EQ(test_pool::Fan(0), 0);
    EXPECT_EQ(test_pool::Fan(static_cast<int>(grumbold::Pool::Scraps::w2_box1)), 8);
}

TEST_F(SampleWorldTest, TheExamplePoolSpawnsOnlyWhatItHoldsAndThrowsAFlyingPieceNoMore) {
    Load("ParticlePoolExample");
    auto* pool = ParticlePoolExample::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Animate(ParticlePoolExample::Explosion::exp2, {0, 0}), nullptr)
        << "no TurboParticle copies were added";
    engine::Object* piece = pool->Scrup(ParticlePoolExample::Scrups::scrup1, {0, 0}, 90, 5, 0.5f, true, 0.1f);
    ASSERT_NE(piece, nullptr);
    // The piece is handed back as if thrown, but the list of active scraps stays at one. A second
    // entry would move the same piece twice in a frame.
    EXPECT_EQ(pool->_animateScrap(piece, {3, 3}, 0, 1, 5, false, 0), piece);
    EXPECT_EQ(pool->activeScraps.size(), 1u) << "a piece in flight is not thrown again";
    const engine::Vec2 start = piece->position();
    Frames(10);
    EXPECT_NE(piece->position(), start);
    // With the ten frames above this makes 40, two thirds of a second, by which time the piece
    // must be switched off and the pool have nothing left to update.
    Frames(30);
    EXPECT_FALSE(piece->activeSelf()) << "back in the pool at the end of its life";
    EXPECT_FALSE(pool->isUpdate);
}

TEST_F(SampleWorldTest, TheFreeCameraTakesLocationOneForANumberOutOfRangeAndNothingForText) {
    Load("CameraController");
    auto* camera = world.FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    camera->locnums = "3";
    camera->SetLocation();
    Frames(2);
    EXPECT_EQ(grumbold::ParallaxSystem::location, 3);
    // The number itself is accepted, so locnum becomes 7, but there is no such location and the
    // background falls back to 1. The check after "2x" relies on that 7: text that is only partly
    // a number must not be read as 2, and must leave the location as it is.
    camera->locnums = "7";
    camera->SetLocation();
    Frames(2);
    EXPECT_EQ(grumbold::ParallaxSystem::location, 1);
    EXPECT_EQ(world.FindObjectsOfType<grumbold::ParallaxSystem>().size(), 1u) << "the old background went";
    camera->locnums = "2x";
    camera->SetLocation();
    EXPECT_EQ(camera->locnum, 7) << "the last number parsed stays";
    EXPECT_EQ(grumbold::ParallaxSystem::location, 1);
}

// Twenty frames pass without the key, so there is neither a trace event nor a file. Shot numbers
// are padded to four digits, and longer ones are kept whole: 7 gives 0007, 12345 stays 12345.
TEST_F(SampleWorldTest, TheRecorderSavesNothingWithoutSpaceAndStopsWhenItsFolderCannotBeMade) {
    Load("chupscreen");
    Frames(20);
    EXPECT_EQ(Traced("screenshot"), 0);
    EXPECT_TRUE(data.List("ScreenshotFolder").empty());
    EXPECT_EQ(chupscreen::ShotName("ScreenshotFolder", 7), "ScreenshotFolder/0007 shot.png");
    EXPECT_EQ(chupscreen::ShotName("ScreenshotFolder", 12345), "ScreenshotFolder/12345 shot.png");
}

TEST_F(SampleWorldTest, ARecorderWhoseFolderIsAFileTakesNoPicturesAndSaysSoOnce) {
    // An ordinary file takes the folder's name before the scene loads, so the folder cannot be
    // created. Space is then held for five frames, yet the message may appear only once.
    ASSERT_TRUE(data.WriteText("ScreenshotFolder", "not a folder"));
    Load("chupscreen");
    input->PushKey("Space", true);
    Frames(5);
    EXPECT_EQ(Traced("screenshot"), 0);
    EXPECT_EQ(Logged("no screenshots are taken"), 1);
}

TEST_F(SampleWorldTest, TheSpeedTestStopsAtTheFirstEntryOfAnythingAndSavesAGhostOnce) {
    Load("Car2DControllerExample");
    auto* finish = world.FindObjectOfType<SpeedTestExample>();
    auto* car = world.FindObjectOfType<Car2DControllerExample>();
    ASSERT_TRUE(finish && car);
    Frames(30);
    auto* stone = world.CreateObject("stone")->AddComponent<engine::CircleCollider>();
    // The trigger is called directly, so the stone needs no physics contact. Anything that enters
    // stops the clock, but only a car leads to a saved ghost.
    finish->OnTriggerEnter(*stone);
    EXPECT_TRUE(finish->isFinished);
    const float stopped = finish->time;
    Frames(10);
    EXPECT_EQ(finish->time, stopped);
    EXPECT_EQ(Traced("ghost"), 0) << "not a car";

    auto* second = world.templates().Instantiate("Car2DControllerExample", {5, 3});
    Frames(10);
    auto* hull = car->gameObject().FindChild("Hull")->GetComponent<engine::Collider>();
    auto* otherHull = second->FindChild("Hull")->GetComponent<engine::Collider>();
    // The clock was already stopped by the stone, so saving must not depend on this being the
    // first entry. The second car's hull must not save another ghost.
    finish->OnTriggerEnter(*hull);
    finish->OnTriggerEnter(*otherHull);
    EXPECT_EQ(Traced("ghost saved 1_0_0"), 1);
    EXPECT_TRUE(store.HasKey("1_0_0"));
}

TEST_F(SampleWorldTest, ADemoCarThatDoesNotRecordNeitherDrivesNorKeepsItsRecorderOn) {
    Load("Car2DControllerExample");
    auto* finish = world.FindObjectOfType<SpeedTestExample>();
    auto* recording = world.FindObjectOfType<Car2DControllerExample>();
    auto* idleObject = world.templates().Instantiate("Car2DControllerExample", {-20, 3});
    auto* idle = idleObject->GetComponent<Car2DControllerExample>();
    // Cleared before the new car's first frame, so its set-up already sees it and leaves the
    // engine, suspension and turbo modules uninitialised.
    idle->WriteGhost = false;
    Frames(60);  // set up and settled on the ground
    EXPECT_FALSE(idle->EngineModule->Inited);
    EXPECT_FALSE(idle->SuspensionModule->Inited);
    EXPECT_FALSE(idle->TurboModule->Inited);
    // Taken after both cars have settled, so the distances below come from the key alone. Both
    // cars see the same input, and only the recording one may move by more than 5.
    const float idleStart = idle->transform().position().x, start = recording->transform().position().x;
    input->PushKey("Up", true);
    Frames(120);
    EXPECT_GT(recording->transform().position().x - start, 5) << "the recording car drives";
    EXPECT_LT(std::abs(idle->transform().position().x - idleStart), 1) << "the other does not answer the keys";
    // A car that does not record can still reach the finish; its ghost module must stay off and
    // nothing may be saved.
    finish->OnTriggerEnter(*idleObject->FindChild("Hull")->GetComponent<engine::Collider>());
    EXPECT_FALSE(idle->GhostModule->Enabled);
    EXPECT_EQ(Traced("ghost"), 0);
}

// The only circle here is a trigger on a child without a body, so it must not be taken for a
// wheel.
TEST_F(SampleWorldTest, ACarWithoutWheelCollidersHasEmptyWheelLists) {
    auto* box = world.CreateObject("box");
    box->AddComponent<engine::Rigidbody>();
    box->AddComponent<engine::BoxCollider>();
    world.CreateObject("trigger wheel", box)->AddComponent<engine::CircleCollider>()->SetTrigger(true);
    const auto parts = CollectDemoCarParts(*box);
    EXPECT_TRUE(parts.wheelBodies.empty());
    EXPECT_TRUE(parts.wheelTransforms.empty());
    EXPECT_EQ(parts.bodies.size(), 1u) << "only the car's own body";
}

// mainCar is never set and the world holds no race car, so the mover has to get through its frames
// with a null car while a key is held.
TEST_F(SampleWorldTest, TheCarMoverWithNoRaceCarDoesNothing) {
    auto* mover = world.CreateObject("mover")->AddComponent<MovingCarPlayer>();
    input->PushKey("Right", true);
    Frames(5);
    EXPECT_EQ(mover->MainCar(), nullptr);
    mover->HideCanvas();  // no race interface either: nothing to hide
}

TEST_F(SampleWorldTest, TheCarMoverSwitchesTheCarOffEveryFrameAndCarriesItWithTheKeys) {
    auto* car = world.CreateObject("car");
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::BoxCollider>();
    auto* mover = world.CreateObject("mover")->AddComponent<MovingCarPlayer>();
    mover->mainCar = car;
    input->PushKey("Right", true);
    Frames(30);
    EXPECT_FALSE(car->activeSelf());
    // Thirty frames at 50 units a second make 25. The lower bound leaves room for a slow start;
    // the upper one is tighter than one more frame's move of about 0.83.
    EXPECT_GT(car->position().x, 15) << "half a second at 50 a second";
    EXPECT_LE(car->position().x, 25.5f);
    EXPECT_NEAR(car->position().y, 0, 1e-4) << "switched off, it does not fall";
    // Switching the car on from outside lasts no longer than the mover's next frame.
    car->SetActive(true);
    Frames(1);
    EXPECT_FALSE(car->activeSelf()) << "switched off again";
}

// The isUse that takes a value only logs it; the one without still answers true after being told
// false.
TEST_F(SampleWorldTest, TheStubModelSaysWhatItIsToldAndAnswersFalseAfterAThirdOfASecond) {
    auto* model = world.CreateObject("model")->AddComponent<DebugSceneModel>();
    model->isUse(true);
    model->isUse(false);
    EXPECT_EQ(Logged("used: True"), 1);
    EXPECT_EQ(Logged("used: False"), 1);
    EXPECT_TRUE(model->isUse()) << "it always answers true";
    // The answer starts as true and the calls are counted, so a false that was delivered can be
    // told from no answer at all, and a repeated one would show.
    int answers = 0;
    bool answer = true;
    model->UpdateNode([&](bool a) { ++answers, answer = a; });
    EXPECT_FALSE(model->hasNewVersion());
    Frames(16);  // 13 physics steps: 0.26 s
    EXPECT_EQ(answers, 0);
    Frames(6);   // 0.34 s
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(model->currentVersion(), "11.02.15");
}

}  // namespace
}  // namespace samples_test
