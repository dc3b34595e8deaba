// The second generation's ghost module: which record it replays, the skin
// event, pausing, a body that is gone, the replay's end (and a second replay
// going on where the first stopped), bad records in the store, the frame cap, the delayed
// save, and records passing between the two generations under one key.
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/gen2/NEWCar2DGhostModuleBase.h"
#include "vehicles/ghost/Car2DGhostModuleBase.h"
#include "vehicles/ghost/GhostRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using grumbold::Car2DGhostModuleBase;
using grumbold::GhostRecord;
using grumbold::NEWCar2DGhostModuleBase;
using vehicles_test::Vec2;

/// A record of `frames` frames at x = 0, 1, 2 ... and y = `y`.
std::string Straight(int frames, float y = 1) {
    GhostRecord r;
    // x equals the frame's index, so the car's x tells a test directly which element of the record
    // is being shown.
    for (int f = 0; f < frames; ++f) r.frames.push_back({static_cast<float>(f), y, 0});
    return r.Text();
}

// A car with one wheel, and the ghost module on an object of its own so that it outlives the car
// when a test destroys it. The members are initialised in the order they are declared: the wheel
// needs the car as its parent.
struct GhostRig : vehicles_test::VehicleWorld {
    engine::Object* car = world.CreateObject("Car");
    engine::Object* wheel = world.CreateObject("Wheel", car);
    NEWCar2DGhostModuleBase* ghost = world.CreateObject("ghost")->AddComponent<NEWCar2DGhostModuleBase>();

    void Init(const std::string& key, std::vector<int> rams = {-1, -1, -1, -1}) {
        ghost->Init({wheel}, car, key, 2, 1, 3, 4, 5, rams, 1, 7);
    }
    /// One physics step.
    void Step() { world.RunFrame(0.02); }
    /// Records `frames` frames of the car moving 1 along x a physics step;
    /// the start records the first at once.
    void Record(const std::string& key, int frames) {
        Init(key);
        car->SetPosition({0, 0});
        ghost->StartRecording();
        // The start already took frame 0, so the loop begins at 1. For three frames, the two steps
        // add x = 1 and x = 2.
        for (int f = 1; f < frames; ++f) {
            car->SetPosition({static_cast<float>(f), 0});
            Step();
        }
    }
    /// The car's x as a replay just started shows it (the start shows the
    /// first element at once), then after each further step: `count` in all.
    std::vector<float> Replay(int count) {
        // The first value is read without a step, so `count` values take count - 1 steps.
        std::vector<float> xs{car->position().x};
        for (int s = 1; s < count; ++s) {
            Step();
            xs.push_back(car->position().x);
        }
        return xs;
    }
};

TEST(Gen2Ghost, ItRecordsTheHeaderAndOneFrameAPhysicsStep) {
    GhostRig r;
    r.Record("1_3_0", 3);
    r.ghost->SaveRecord();
    // The look comes first, then the frames. Each tuning value is stored one higher, so four times
    // -1 is written as 0000, and every frame ends with its own '|'.
    EXPECT_EQ(r.store.GetString("1_3_0"), "2 1 3 4 5 0000 2 7 0.00 0.00 0|1.00 0.00 0|2.00 0.00 0|");
}

TEST(Gen2Ghost, ItReplaysTheLevelsFirstStoredRecordAndOffersOnlyCarZerosLook) {
    struct Case {
        const char* name;
        std::string key, stored;
        bool skin;
    };
    const Case cases[] = {
        {"asked for car 3, only car 7's record is there", "1_3_3", "1_3_7", false},
        {"car 0's record is offered with its look", "1_3_2", "1_3_0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GhostRig r;
        r.store.SetString(c.stored, "2 1 3 4 5 1203 2 7 12.50 -3.25 7|12.61 -3.24 8|");
        // A record of another level is in the store as well and must not be picked.
        r.store.SetString("1_4_0", Straight(5));
        int skins = 0;
        std::vector<int> look;
        r.ghost->GhostSkinEvent.Add([&](int body, int wheels, int turbo, int engine, int absorbers,
                                        const std::vector<int>& tuning, int paint, int color) {
            ++skins;
            look = {body, wheels, turbo, engine, absorbers, paint, color};
            look.insert(look.end(), tuning.begin(), tuning.end());
        });
        r.Init(c.key);
        r.ghost->StartPlay();
        // The name is that of the record found, not of the one asked for.
        EXPECT_EQ(r.ghost->_recordName, c.stored);
        EXPECT_FALSE(r.ghost->isWrite);
        EXPECT_TRUE(r.ghost->moduleEnabled());
        r.Step();
        EXPECT_EQ(r.car->position(), (Vec2{12.5f, -3.25f}));
        EXPECT_EQ(skins, c.skin ? 1 : 0);
        // The event has another order than the header: 2 1 3 4 5 arrives as body 3, wheels 4,
        // turbo 1, engine 2, absorbers 5. Tuning 1203 is taken down by one to 0, 1, -1, 2.
        if (c.skin) EXPECT_EQ(look, (std::vector<int>{3, 4, 1, 2, 5, 2, 7, 0, 1, -1, 2}));
    }
}

TEST(Gen2Ghost, ARecordOfTwentyFiveElementsReplaysElementsZeroToFifteenAndStaysThere) {
    GhostRig r;
    r.store.SetString("1_3_0", Straight(24));  // 24 frames and the empty element after the last '|'
    r.Init("1_3_0");
    r.ghost->StartPlay();
    const auto xs = r.Replay(30);
    // The last element shown is 15, nine less than the 24 frames. The same rule gives the end
    // points in the tests below.
    for (int s = 0; s <= 15; ++s) EXPECT_FLOAT_EQ(xs[s], static_cast<float>(s)) << "step " << s;
    for (int s = 16; s < 30; ++s) EXPECT_FLOAT_EQ(xs[s], 15) << "step " << s;
    // The wheel turns by -10 for each element, so at element 15 it stands at -150. Both sides are
    // wrapped to compare angles and not numbers of turns.
    EXPECT_NEAR(engine::WrapAngle(r.wheel->rotation()), engine::WrapAngle(-150), 1e-3) << "rotZ × element";
}

TEST(Gen2Ghost, ASecondReplayOnTheSameModuleGoesOnFromWhereTheFirstStopped) {
    GhostRig r;
    r.store.SetString("1_3_0", Straight(100, 1));
    r.Init("1_3_0");
    r.ghost->StartPlay();
    // Forty values from element 0 on end at 39, well before the end of the 100 frames.
    EXPECT_FLOAT_EQ(r.Replay(40).back(), 39);
    r.ghost->StartPlay();  // the same record again: the routine that runs goes on
    std::vector<float> xs;
    for (int s = 0; s < 5; ++s) {
        r.Step();
        xs.push_back(r.car->position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{40, 41, 42, 43, 44})) << "on from element 40, one element a step";

    // A shorter record replayed after the longer one ended: the index stands
    // past its end, so the ghost stands on its own last shown frame.
    EXPECT_FLOAT_EQ(r.Replay(60).back(), 91);
    // The new record has y = 2, which tells its frames from the old ones. With 30 frames its last
    // shown element is 30 - 9 = 21.
    r.store.SetString("1_3_0", Straight(30, 2));
    r.ghost->StartPlay();
    r.Step();
    r.Step();
    EXPECT_EQ(r.car->position(), (Vec2{21, 2}));
}

TEST(Gen2Ghost, APausedModuleWaitsAStepAtATimeAndGoesOnWhenResumed) {
    GhostRig r;
    r.Record("1_3_0", 5);
    r.ghost->Pause();
    EXPECT_FALSE(r.ghost->moduleEnabled());
    r.Frames(30);  // each frame ends: nothing waits on the paused module
    EXPECT_EQ(r.ghost->shadowList.size(), 5u);
    r.ghost->Resume();
    r.Step();
    r.Step();
    // Both steps after Resume count, 5 + 2 = 7, and the frames that passed during the pause left
    // nothing behind.
    EXPECT_EQ(r.ghost->shadowList.size(), 7u);
}

TEST(Gen2Ghost, OnceTheRecordedBodyIsGoneEveryStepStoresTheDriveAgain) {
    GhostRig r;
    r.Record("1_3_0", 4);
    // The wheel goes with the car as its child, while the module stays alive on its own object.
    r.world.DestroyImmediate(r.car);
    r.Step();
    const std::string saved = r.store.GetString("1_3_0");
    EXPECT_EQ(saved, "2 1 3 4 5 0000 2 7 0.00 0.00 0|1.00 0.00 0|2.00 0.00 0|3.00 0.00 0|");
    // With the key removed, the next step has to write it again. A module that saved only once
    // when the body vanished would leave the store empty here.
    r.store.DeleteKey("1_3_0");
    r.Step();
    EXPECT_EQ(r.store.GetString("1_3_0"), saved);
}

TEST(Gen2Ghost, ARecordSavedMidDriveAndAgainAtItsEndHoldsTheWholeDrive) {
    GhostRig r;
    r.Record("1_3_0", 3);
    r.ghost->SaveRecord();
    EXPECT_EQ(r.store.GetString("1_3_0"), "2 1 3 4 5 0000 2 7 0.00 0.00 0|1.00 0.00 0|2.00 0.00 0|");
    // These values test the text format: 0.125 is written with two decimals as 0.12, and a
    // rotation of -90 is written as 270.
    for (float x : {3.5f, -4.25f}) {
        r.car->SetPosition({x, 0.125f});
        r.car->SetRotation(-90);
        r.Step();
    }
    r.ghost->SaveRecord();
    EXPECT_EQ(r.store.GetString("1_3_0"),
              "2 1 3 4 5 0000 2 7 0.00 0.00 0|1.00 0.00 0|2.00 0.00 0|3.50 0.12 270|-4.25 0.12 270|");
    // This holds the text of the latest frame alone, while the saved record has all five. The
    // first save therefore did not empty the recording.
    EXPECT_EQ(r.ghost->tempShadow(), "-4.25 0.12 270|");
}

TEST(Gen2Ghost, ADamagedOrOversizedRecordIsLeftInTheStoreWithALogLineAndNothingReplays) {
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    };
    // The damaged text has a readable first frame, so a car that does not move shows that the
    // record is refused as a whole. The second text is just one frame over the limit.
    const Case cases[] = {
        {"damaged", "2 1 0 0 0 0000 0 3 12.50 -3.25 7|12.61 oops|", "is damaged"},
        {"longer than a recording can be", Straight(static_cast<int>(Car2DGhostModuleBase::kMaxFrames) + 1),
         "holds more than 18000 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GhostRig r;
        r.store.SetString("1_3_0", c.text);
        // No frame in either record has this position, so even one applied frame would be noticed.
        r.car->SetPosition({5, 5});
        r.Init("1_3_0");
        r.ghost->StartPlay();
        r.Frames(5);
        EXPECT_EQ(r.car->position(), (Vec2{5, 5})) << "the ghost stays where its owner put it";
        EXPECT_TRUE(r.log.Has(c.said));
        EXPECT_TRUE(r.log.Has("1_3_0"));
        EXPECT_EQ(r.store.GetString("1_3_0"), c.text) << "the stored record is not lost";
    }
}

TEST(Gen2Ghost, ARecordingStopsAtItsCapWithOneLineAndItsReplayStandsOnItsLastFrame) {
    GhostRig r;
    // The cap has to be lowered before recording begins. Sixty frames are then offered and twenty
    // of them refused.
    r.ghost->maxFrames = 40;
    r.Record("1_3_0", 60);
    EXPECT_EQ(r.ghost->shadowList.size(), 40u);
    int said = 0;
    // The comparison adds 1 for each matching line. Twenty refused frames must not produce twenty
    // lines.
    for (const auto& l : r.log.lines) said += l.find("full at 40 frames") != std::string::npos;
    EXPECT_EQ(said, 1);
    r.ghost->SaveRecord();
    r.ghost->StartPlay();
    EXPECT_FLOAT_EQ(r.Replay(60).back(), 31) << "frame 40 - 9, the last one a replay shows";
}

TEST(Gen2Ghost, NothingRecordedSavesNothingAndADelayedSaveWaitsForGameTime) {
    GhostRig r;
    r.store.SetString("1_3_0", Straight(3));
    r.Init("1_3_2");
    // A save clears the level's other records, so an empty one that went through would cost the
    // player the record already stored under 1_3_0.
    r.ghost->SaveRecord();
    EXPECT_TRUE(r.store.HasKey("1_3_0"));
    EXPECT_FALSE(r.store.HasKey("1_3_2"));

    r.Record("1_3_2", 3);
    // The delayed save is asked for on a paused module, so its wait must not depend on the module
    // being enabled.
    r.ghost->Pause();
    r.ghost->SaveRecord(1.0f);
    r.world.time().timeScale = 0;
    r.Frames(120);
    EXPECT_FALSE(r.store.HasKey("1_3_2")) << "stopped game time holds the save";
    r.world.time().timeScale = 1;
    r.Seconds(0.9);
    EXPECT_FALSE(r.store.HasKey("1_3_2"));
    // In game time 0.9 + 0.2 passes the one second asked for; the 120 frames at time scale 0 added
    // nothing to it.
    r.Seconds(0.2);
    EXPECT_TRUE(r.store.HasKey("1_3_2"));
    EXPECT_FALSE(r.store.HasKey("1_3_0"));
}

TEST(Gen2Ghost, ARecordWithCommasReplaysAndAModuleWithoutABodyStaysOff) {
    GhostRig r;
    // The commas stand for decimal points: 12,50 has to be read as 12.5.
    r.store.SetString("1_3_0", "2 1 0 0 0 0000 0 3 12,50 -3,25 7|12,61 -3,24 8|");
    r.Init("1_3_0");
    r.ghost->StartPlay();
    r.Step();
    EXPECT_EQ(r.car->position(), (Vec2{12.5f, -3.25f}));

    auto* lost = r.world.CreateObject("other")->AddComponent<NEWCar2DGhostModuleBase>();
    lost->Init({}, nullptr, "1_3_0", 0, 0, 0, 0, 0, {}, 0, 0);
    EXPECT_FALSE(lost->moduleInited());
    EXPECT_TRUE(r.log.Has("NEWCar2DGhostModuleBase: no car body"));
    // None of these calls may start anything after the failed Init, and the list stays empty even
    // after frames have run.
    lost->StartRecording();
    r.Frames(3);
    lost->SaveRecord();
    EXPECT_TRUE(lost->shadowList.empty());
}

// -- between the generations --

TEST(GhostRoundTrip, AFirstGenerationRecordReplaysOnTheSecondUnderTheSameKey) {
    GhostRig r;
    // The first generation records one frame a rendered frame.
    auto first = std::make_unique<Car2DGhostModuleBase>();
    first->Init({}, *r.car, "1_3_0", {});
    r.car->SetPosition({0, 0});
    first->StartRecording();
    for (int f = 1; f < 20; ++f) {
        r.car->SetPosition({static_cast<float>(f), 0.5f});
        r.Frames(1);
    }
    first->SaveRecord();
    // The recorder is released before the second generation takes over, since both work on the
    // same car.
    first.reset();
    r.Init("1_3_1");
    r.ghost->StartPlay();
    EXPECT_EQ(r.ghost->_recordName, "1_3_0");
    const auto xs = r.Replay(20);
    for (int s = 0; s <= 10; ++s) EXPECT_FLOAT_EQ(xs[s], static_cast<float>(s)) << "step " << s;
    // 20 - 9 = 11, the same end rule as for a record of the module's own.
    EXPECT_FLOAT_EQ(xs.back(), 11) << "20 frames: it stands on frame 11";
    EXPECT_FLOAT_EQ(r.car->position().y, 0.5f);
}

TEST(GhostRoundTrip, ASecondGenerationRecordReplaysOnTheFirstUnderTheSameKey) {
    GhostRig r;
    // An older record under another car of the level, there to be replaced by the save below.
    r.store.SetString("1_3_0", Straight(5));
    r.Record("1_3_1", 20);
    r.ghost->SaveRecord();
    // The second generation's module must stop before the first one's replay begins to move the
    // car they share.
    r.ghost->Pause();
    EXPECT_FALSE(r.store.HasKey("1_3_0")) << "the level keeps one record";
    auto replayer = std::make_unique<Car2DGhostModuleBase>();
    replayer->Init({}, *r.car, "1_3_0", {});
    replayer->StartPlay();
    EXPECT_EQ(replayer->_recordName, "1_3_1");
    // The replay shows its first frame at once, so the position is read before any frame is run.
    std::vector<float> seen{r.car->position().x};
    for (int f = 1; f < 20; ++f) {
        r.Frames(1);
        seen.push_back(r.car->position().x);
    }
    for (int f = 0; f <= 10; ++f) EXPECT_FLOAT_EQ(seen[f], static_cast<float>(f)) << "frame " << f;
    EXPECT_FLOAT_EQ(seen.back(), 11);
}

}  // namespace
