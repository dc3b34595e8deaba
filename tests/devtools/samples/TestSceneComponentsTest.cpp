// The test scenes' components on their edges: the ranking test's clock and
// counts, the pools, the free camera's location, the screenshot recorder,
// the speed test's finish, the demo cars (their wheels and steering), the
// tracks' end, the cameras and the activator.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "race/pools/Pool.h"
#include "race/world/parallax/ParallaxSystem.h"
#include "devtools/debug/DebugSceneModel.h"
#include "devtools/debug/MovingCarPlayer.h"
#include "devtools/debug/SpeedTestExample.h"
#include "engine/render/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "devtools/samples/testkit/CameraController.h"
#include "devtools/samples/examples/CameraExample.h"
#include "devtools/samples/examples/Car2DControllerExample.h"
#include "devtools/samples/examples/ParticlePoolExample.h"
#include "devtools/samples/examples/RaceManagerExample.h"
#include "devtools/samples/testkit/chupscreen.h"
#include "devtools/samples/testkit/test_pool.h"
#include "tests/devtools/samples/SampleFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace samples_test {
namespace {

// Loads a sample scene or builds a few objects by hand in the fixture's headless world, runs a set
// number of frames and checks what the components left behind: positions, active flags, public
// fields, and counted log and trace lines. Fields a component needs from the start are filled
// before the first frame it is stepped in. A key pushed down stays down until it is pushed up, so
// the frames in between all see it. Handlers such as OnTriggerEnter are called directly, which
// keeps the moment of the event in the test's hands.
TEST(RaceManagerExampleClock, WholeMinutesAndSecondsWithTwoDigitSeconds) {
    // The cases stand on both sides of each change of digit. 70.5 is 1 x 60 + 10 with the half
    // dropped, so 1:10; 3599.5 is 59 x 60 + 59 and must stay 59:59, where rounding up would make
    // it a whole hour.
    const std::pair<float, const char*> cases[] = {{0, "0:00"},  {9.9f, "0:09"},  {10, "0:10"},      {59, "0:59"},
                                                   {60, "1:00"}, {70.5f, "1:10"}, {605, "10:05"}, {3599.5f, "59:59"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(RaceManagerExample::TimeText(seconds), text) << seconds;
}

// The car and the finish are null until Race has made them, so a test calls Race before it touches
// either.
class RankingTest : public SampleWorldTest {
protected:
    // Fills the manager's fields before the one frame it runs, so its first step already finds the
    // car, the finish and the rivals. The rivals must come from the same world and be placed
    // beforehand. The race is not started here; that is left to the test.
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
    // The finish adds nothing to the count: with no rivals the car alone makes 1.
    EXPECT_EQ(race->carCount(), 1) << "the car and the finish are ranked";
    race->StartRace();
    Frames(2);
    EXPECT_EQ(race->position(), 1);
    EXPECT_TRUE(race->isStarted());
    // The finish stands at x = 100, so 101 is just past it, and a single frame has to be enough
    // for the race to notice.
    car->SetPosition({101, 0});
    Frames(1);
    EXPECT_FALSE(race->isStarted());
    EXPECT_EQ(Logged("OnFinish"), 1);
}

// The car waits behind rivals at 10 and 20, which makes it third of three. With the one at 20
// destroyed it is second of two, while the number of cars at the start stays 3 in the log line.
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
    // Destroy only asks for the destruction, and the frames after it carry it out. The pointer is
    // not used again from here on.
    world.Destroy(gone);
    Frames(2);
    EXPECT_EQ(race->carCount(), 2);
    EXPECT_EQ(race->position(), 2);
    EXPECT_EQ(Logged("2/2/3"), 1) << "place / cars still ranked / cars at the start";
}

TEST_F(SampleWorldTest, TheEffectPoolsFanOfKindNoneThrowsNothing) {
    Load("test_pool");
    EXPECT_EQ(test_pool::Fan(0), 0);
    // Fan takes a plain int, so the kind is cast. Its result is the number of pieces thrown, which
    // makes the 0 above a real answer and not a missing one.
    EXPECT_EQ(test_pool::Fan(static_cast<int>(grumbold::Pool::Scraps::w2_box1)), 8);
}

TEST_F(SampleWorldTest, TheExamplePoolSpawnsOnlyWhatItHoldsAndThrowsAFlyingPieceNoMore) {
    Load("ParticlePoolExample");
    auto* pool = ParticlePoolExample::instance();
    // An ASSERT, because the lines below go through the pointer; an EXPECT would note the null and
    // carry on into it.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Animate(ParticlePoolExample::Explosion::exp2, {0, 0}), nullptr)
        << "no TurboParticle copies were added";
    engine::Object* piece = pool->Scrup(ParticlePoolExample::Scrups::scrup1, {0, 0}, 90, 5, 0.5f, true, 0.1f);
    ASSERT_NE(piece, nullptr);
    // The second throw gives back the same piece and leaves the list at one entry, so a caller
    // cannot tell a refusal from the result alone.
    EXPECT_EQ(pool->_animateScrap(piece, {3, 3}, 0, 1, 5, false, 0), piece);
    EXPECT_EQ(pool->activeScraps.size(), 1u) << "a piece in flight is not thrown again";
    const engine::Vec2 start = piece->position();
    Frames(10);
    EXPECT_NE(piece->position(), start);
    // Ten frames and thirty more make 40 / 60 = 0.67 s, by which time the piece's life is over.
    // The earlier check at ten frames catches it still moving.
    Frames(30);
    EXPECT_FALSE(piece->activeSelf()) << "back in the pool at the end of its life";
    // The only piece is back, so the pool has nothing left to step and drops its update flag.
    EXPECT_FALSE(pool->isUpdate);
}

TEST_F(SampleWorldTest, TheFreeCameraTakesLocationOneForANumberOutOfRangeAndNothingForText) {
    Load("CameraController");
    auto* camera = world.FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    // Location 3 comes first so that the 1 expected later is a change and not simply the value the
    // scene began with.
    camera->locnums = "3";
    camera->SetLocation();
    Frames(2);
    EXPECT_EQ(grumbold::ParallaxSystem::location, 3);
    // The number and the location part ways here: locnum keeps the 7 as it was parsed, while the
    // location falls back to 1.
    camera->locnums = "7";
    camera->SetLocation();
    Frames(2);
    EXPECT_EQ(grumbold::ParallaxSystem::location, 1);
    EXPECT_EQ(world.FindObjectsOfType<grumbold::ParallaxSystem>().size(), 1u) << "the old background went";
    camera->locnums = "2x";
    camera->SetLocation();
    // "2x" is refused as a whole and not read as 2. No frame is run before this check, as the
    // parsing happens inside SetLocation.
    EXPECT_EQ(camera->locnum, 7) << "the last number parsed stays";
    EXPECT_EQ(grumbold::ParallaxSystem::location, 1);
}

TEST_F(SampleWorldTest, TheRecorderSavesNothingWithoutSpaceAndStopsWhenItsFolderCannotBeMade) {
    Load("chupscreen");
    Frames(20);
    EXPECT_EQ(Traced("screenshot"), 0);
    EXPECT_TRUE(data.List("ScreenshotFolder").empty());
    // The number is padded to four digits, 7 to 0007, and a longer one such as 12345 is kept
    // whole, so no two numbers share a name.
    EXPECT_EQ(chupscreen::ShotName("ScreenshotFolder", 7), "ScreenshotFolder/0007 shot.png");
    EXPECT_EQ(chupscreen::ShotName("ScreenshotFolder", 12345), "ScreenshotFolder/12345 shot.png");
}

TEST_F(SampleWorldTest, ARecorderWhoseFolderIsAFileTakesNoPicturesAndSaysSoOnce) {
    // The file has to be there before the scene loads: it takes the name the recorder wants for
    // its folder.
    ASSERT_TRUE(data.WriteText("ScreenshotFolder", "not a folder"));
    Load("chupscreen");
    // Space is held down, so the lack of pictures is owed to the folder alone and not to a key
    // nobody pressed.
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
    // Half a second on the clock first, so that it has something to stop at.
    Frames(30);
    // A collider with no car behind it. It stops the clock like any other entry but leaves no
    // ghost.
    auto* stone = world.CreateObject("stone")->AddComponent<engine::CircleCollider>();
    finish->OnTriggerEnter(*stone);
    EXPECT_TRUE(finish->isFinished);
    const float stopped = finish->time;
    Frames(10);
    EXPECT_EQ(finish->time, stopped);
    EXPECT_EQ(Traced("ghost"), 0) << "not a car";

    // A second car from the same template, given ten frames to set itself up before its hull is
    // used.
    auto* second = world.templates().Instantiate("Car2DControllerExample", {5, 3});
    Frames(10);
    auto* hull = car->gameObject().FindChild("Hull")->GetComponent<engine::Collider>();
    auto* otherHull = second->FindChild("Hull")->GetComponent<engine::Collider>();
    // The clock was stopped by the stone long before, and yet the first car to enter still saves
    // its ghost. The second car's entry must add no other, hence one trace line for two calls.
    finish->OnTriggerEnter(*hull);
    finish->OnTriggerEnter(*otherHull);
    EXPECT_EQ(Traced("ghost saved 1_0_0"), 1);
    // The ghost ends up in the fixture's own store, under the name given in the trace line.
    EXPECT_TRUE(store.HasKey("1_0_0"));
}

TEST_F(SampleWorldTest, ADemoCarThatDoesNotRecordNeitherDrivesNorKeepsItsRecorderOn) {
    Load("Car2DControllerExample");
    auto* finish = world.FindObjectOfType<SpeedTestExample>();
    auto* recording = world.FindObjectOfType<Car2DControllerExample>();
    auto* idleObject = world.templates().Instantiate("Car2DControllerExample", {-20, 3});
    auto* idle = idleObject->GetComponent<Car2DControllerExample>();
    // Set between Instantiate and the first frame, so the car sets itself up as one that does not
    // record.
    idle->WriteGhost = false;
    Frames(60);  // set up and settled on the ground
    EXPECT_FALSE(idle->EngineModule->Inited);
    EXPECT_FALSE(idle->SuspensionModule->Inited);
    EXPECT_FALSE(idle->TurboModule->Inited);
    // Both places are read after the settling, so the drop onto the ground is not counted as
    // driving.
    const float idleStart = idle->transform().position().x, start = recording->transform().position().x;
    // Both cars listen to the same input, so one key puts the question to both. In two seconds the
    // recording car must cover more than 5 units; the idle one may shift by less than 1.
    input->PushKey("Up", true);
    Frames(120);
    EXPECT_GT(recording->transform().position().x - start, 5) << "the recording car drives";
    EXPECT_LT(std::abs(idle->transform().position().x - idleStart), 1) << "the other does not answer the keys";
    finish->OnTriggerEnter(*idleObject->FindChild("Hull")->GetComponent<engine::Collider>());
    EXPECT_FALSE(idle->GhostModule->Enabled);
    EXPECT_EQ(Traced("ghost"), 0);
}

TEST_F(SampleWorldTest, ACarWithoutWheelCollidersHasEmptyWheelLists) {
    auto* box = world.CreateObject("box");
    box->AddComponent<engine::Rigidbody>();
    box->AddComponent<engine::BoxCollider>();
    // A child with a trigger circle and no body of its own fails both conditions for a wheel.
    world.CreateObject("trigger wheel", box)->AddComponent<engine::CircleCollider>()->SetTrigger(true);
    const auto parts = CollectDemoCarParts(*box);
    EXPECT_TRUE(parts.wheelBodies.empty());
    EXPECT_TRUE(parts.wheelTransforms.empty());
    EXPECT_EQ(parts.bodies.size(), 1u) << "only the car's own body";
}

/// A keyboard demo car that notes every steering request it makes.
struct SteeringDemoCar : Car2DControllerExample {
    // The requests in the order they came. The test empties the list before each stretch of
    // frames.
    std::vector<float> rotates;
    // Notes the request and then passes it on, so the car steers as it would without the note. 1
    // is a turn to the left, -1 to the right and 0 lets go.
    void Rotate(float direction) override {
        rotates.push_back(direction);
        Car2DControllerExample::Rotate(direction);
    }
};

/// A box body with two wheels below it, and two circles that are no wheels:
/// a trigger circle with a body, and a solid circle without one.
engine::Object* BuildDemoCar(engine::World& world) {
    // The world owns the objects. No demo controller is added here, so a caller can read the parts
    // of the bare car or add the controller it wants.
    auto* car = world.CreateObject("demo");
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::BoxCollider>();
    for (float x : {-1.0f, 1.0f}) {
        auto* wheel = world.CreateObject("wheel", car);
        wheel->SetLocalPosition({x, -0.5f});
        wheel->AddComponent<engine::Rigidbody>();
        wheel->AddComponent<engine::CircleCollider>();
    }
    // Has a body like a wheel's, so only its trigger flag tells it apart; the bumper below is
    // solid, so only its missing body does.
    auto* sensor = world.CreateObject("sensor", car);
    sensor->AddComponent<engine::Rigidbody>();
    sensor->AddComponent<engine::CircleCollider>()->SetTrigger(true);
    world.CreateObject("bumper", car)->AddComponent<engine::CircleCollider>();
    return car;
}

TEST_F(SampleWorldTest, ADemoCarsWheelsAreItsSolidCirclesWithBodiesOfTheirOwn) {
    auto* car = BuildDemoCar(world);
    const auto parts = CollectDemoCarParts(*car);
    ASSERT_EQ(parts.wheelTransforms.size(), 2u) << "neither the trigger nor the bodiless circle";
    for (auto* w : parts.wheelTransforms) EXPECT_EQ(w->name(), "wheel");
    // The car and its two wheels. The sensor has a body too, which would make four, so the list
    // leaves out bodies that belong to no wheel.
    ASSERT_EQ(parts.bodies.size(), 3u);
    EXPECT_EQ(parts.bodies[0], car->GetComponent<engine::Rigidbody>()) << "the car's own body first";
}

TEST_F(SampleWorldTest, TheDemoCarSteersAgainstTheKeysSideAndLetsGoWithOneRequestOfZero) {
    auto* car = BuildDemoCar(world)->AddComponent<SteeringDemoCar>();
    // Only a car that records sets itself up to drive, so this has to be on before the first
    // frame.
    car->WriteGhost = true;
    // Empties the list, runs the frames and returns a copy, so each check sees the requests of its
    // own stretch alone.
    auto steps = [&](int frames) {
        car->rotates.clear();
        Frames(frames);
        return car->rotates;
    };
    // Each step of a held key asks for the same turn.
    auto held = [](const std::vector<float>& asked, float turn) {
        // All the requests must be the same turn, and there must be at least five: an empty list
        // would otherwise count as all equal. Twelve frames are 0.2 s.
        return asked.size() >= 5 && std::count(asked.begin(), asked.end(), turn) == static_cast<long>(asked.size());
    };
    EXPECT_EQ(steps(12), std::vector<float>{0}) << "no key from the start: one release, then nothing";
    input->PushKey("Right", true);
    EXPECT_TRUE(held(steps(12), -1)) << "right turns clockwise";
    input->PushKey("Right", false);
    EXPECT_EQ(steps(12), std::vector<float>{0}) << "let go: one request of 0, then nothing";
    input->PushKey("Left", true);
    EXPECT_TRUE(held(steps(12), 1));
    input->PushKey("Left", false);
    EXPECT_EQ(steps(12), std::vector<float>{0});
}

TEST_F(SampleWorldTest, ACarDrivingOnPastTheFinishStopsAtTheEndOfTheTrack) {
    // Each Load brings in another scene, so the car and the wall are looked up anew on every
    // round.
    for (const char* scene : {"AIControllerExample", "CameraFollowExample"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        auto* car = world.FindWithTag("CarMain");
        ASSERT_NE(car, nullptr);
        auto* end = world.Find("End");
        ASSERT_NE(end, nullptr) << "the track ends in a wall";
        // Put down just short of the end, already at speed, and left to drive on.
        car->SetPosition({end->position().x - 25, 8});
        // At 20 units a second the 25 units to the wall take about 1.25 s, which leaves most of
        // the six seconds for pushing against it.
        car->GetComponent<engine::Rigidbody>()->SetVelocity({20, 0});
        Frames(6 * 60);
        EXPECT_LT(car->position().x, end->position().x) << "held by the wall";
        // The road ends a few units below its start; six seconds of falling
        // past its end would be some 170 units.
        EXPECT_GT(car->position().y, -15) << "on the road, not fallen into the sky below";
    }
}

TEST_F(SampleWorldTest, TheFollowCameraKeepsToTheCarAsItDrives) {
    Load("CameraFollowExample");
    auto* car = world.FindWithTag("CarMain");
    auto* camera = world.FindWithTag("MainCamera");
    ASSERT_TRUE(car && camera);
    Frames(3 * 60);
    EXPECT_GT(car->position().x, 10) << "the car drives itself on";
    // Thirty frames in a row are checked, since a camera that merely passed by the car could be
    // near it in a single one.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        EXPECT_NEAR(camera->position().x, car->position().x, 1.0f) << "frame " << f;
        EXPECT_NEAR(camera->position().y, car->position().y, 1.0f) << "frame " << f;
    }
}

TEST_F(SampleWorldTest, TheLookAheadCameraBindsItsPartsToTheCarAndIsNotSteppedByThem) {
    Load("CameraExample");
    auto* example = world.FindObjectOfType<CameraExample>();
    auto* car = world.FindWithTag("CarMain");
    auto* camera = engine::Camera::main(world);
    ASSERT_TRUE(example && car && camera);
    EXPECT_EQ(example->offset.player.Get(), car);
    EXPECT_EQ(example->zoom.player.Get(), car);
    EXPECT_EQ(example->offset.MainCamera.Get(), camera);
    EXPECT_EQ(example->zoom.MainCamera.Get(), camera);
    EXPECT_TRUE(example->offset.Enabled && example->zoom.Enabled);
    EXPECT_FLOAT_EQ(example->zoom.currentZoom, camera->orthographicSize);
    // Where the camera stands before the car drives off, kept for the comparison three seconds
    // later.
    const engine::Vec2 at = camera->gameObject().position();
    const float size = camera->orthographicSize;
    Frames(3 * 60);
    // Without this a camera that stays put would prove nothing, as the car might not have moved
    // either.
    EXPECT_GT(car->position().x, at.x + 5) << "the car drives away";
    EXPECT_EQ(camera->gameObject().position(), at) << "nothing steps the parts: the camera stays";
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
}

TEST_F(SampleWorldTest, TheActivatorSwitchesOnWhatIsNearTheCameraAsItMoves) {
    Load("ObjectsActivatorExample");
    auto* camera = world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    // The props stand every 6 units from x = -20: "tree" at -20, "rock" at 100.
    auto propAt = [&](float x) -> engine::Object* {
        // Finds the prop by its place: x within a hundredth, y exactly 1. With none there the
        // answer is null, which the ASSERT below catches.
        for (auto* o : world.FindObjectsOfType<engine::SpriteRenderer>(true))
            if (std::abs(o->gameObject().position().x - x) < 0.01f && o->gameObject().position().y == 1.0f)
                return &o->gameObject();
        return nullptr;
    };
    // Both props are looked up once and kept as pointers, so later checks read the same objects
    // whether they are on or off.
    engine::Object* near = propAt(-20);
    engine::Object* far = propAt(100);
    ASSERT_TRUE(near && far);
    Frames(2);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf()) << "out of the camera's reach";

    // Puts the camera over the far prop, which leaves the near one 120 units away, and gives the
    // activator half a second to go over them.
    camera->SetPosition({100, 3});
    Frames(30);
    EXPECT_TRUE(far->activeSelf()) << "the camera came near";
    EXPECT_FALSE(near->activeSelf()) << "left behind";
}

TEST_F(SampleWorldTest, TheCarMoverWithNoRaceCarDoesNothing) {
    // A player's truck and a canvas in the scene, but no race to own them.
    auto* truck = world.CreateObject("Car_Player_0");
    truck->SetTag("Player");
    truck->SetPosition({3, 1});
    auto* canvas = world.CreateObject("CanvasHUD");
    auto* mover = world.CreateObject("mover")->AddComponent<MovingCarPlayer>();
    // Keys are held so that a truck wrongly taken for the race's car would be seen to move. Its
    // name and its tag alone must not make it that.
    input->PushKey("Right", true);
    input->PushKey("Up", true);
    Frames(5);
    EXPECT_EQ(mover->MainCar(), nullptr);
    EXPECT_TRUE(truck->activeSelf()) << "no truck is switched off";
    EXPECT_EQ(truck->position(), (engine::Vec2{3, 1})) << "nor carried";
    mover->HideCanvas();
    EXPECT_TRUE(canvas->activeSelf()) << "no race interface either: nothing is hidden";
}

TEST_F(SampleWorldTest, TheCarMoverSwitchesTheCarOffEveryFrameAndCarriesItWithTheKeys) {
    auto* car = world.CreateObject("car");
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::BoxCollider>();
    auto* mover = world.CreateObject("mover")->AddComponent<MovingCarPlayer>();
    // Given by hand, as there is no race here to supply a car.
    mover->mainCar = car;
    input->PushKey("Right", true);
    Frames(30);
    EXPECT_FALSE(car->activeSelf());
    // 30 frames at 50 units a second come to 25. The upper bound adds a little for rounding, and
    // the lower one leaves slack.
    EXPECT_GT(car->position().x, 15) << "half a second at 50 a second";
    EXPECT_LE(car->position().x, 25.5f);
    EXPECT_NEAR(car->position().y, 0, 1e-4) << "switched off, it does not fall";
    // Switched on from outside, the car must be off again after one frame; a mover that did this
    // only at its start would fail here.
    car->SetActive(true);
    Frames(1);
    EXPECT_FALSE(car->activeSelf()) << "switched off again";
}

TEST_F(SampleWorldTest, TheStubModelSaysWhatItIsToldAndAnswersFalseAfterAThirdOfASecond) {
    auto* model = world.CreateObject("model")->AddComponent<DebugSceneModel>();
    model->isUse(true);
    model->isUse(false);
    EXPECT_EQ(Logged("used: True"), 1);
    EXPECT_EQ(Logged("used: False"), 1);
    // The last value told was false, so the answer does not depend on what was said before.
    EXPECT_TRUE(model->isUse()) << "it always answers true";
    int answers = 0;
    // Begins as true, so that a false at the end can only have come from the callback.
    bool answer = true;
    // The callback holds references to this test's locals. It is called from a frame and not from
    // within UpdateNode, as the count of 0 below shows. A third of a second is 20 frames, and the
    // checks stand on either side of it, at 16 and at 22.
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
