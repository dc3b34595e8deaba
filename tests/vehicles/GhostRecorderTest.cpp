// The ghost record: its text and how it reads back, damaged records, and the
// recorder writing a drive and a ghost replaying it.
#include "VehicleWorld.h"
#include "engine/log/Trace.h"
#include "vehicles/ghost/Car2DGhostModuleBase.h"
#include "vehicles/ghost/GhostRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <memory>
#include <string>

namespace {

using grumbold::Car2DGhostModuleBase;
using grumbold::GhostRecord;
using vehicles_test::Vec2;

// Eight header fields come first, then the frames as x, y and angle. Each frame ends with a bar,
// the last one too.
constexpr const char* kExample = "2 1 0 0 0 0000 0 3 12.50 -3.25 7|12.61 -3.24 8|";

// The text has to come back character for character, so parsing may not lose anything that writing
// needs, such as the leading zeros of the ram digits.
TEST(GhostRecord, TheExampleReadsBackAndIsWrittenTheSame) {
    auto r = GhostRecord::Parse(kExample);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->engine, 2);
    EXPECT_EQ(r->turbo, 1);
    EXPECT_EQ(r->tuning, "0000");
    EXPECT_EQ(r->color, 3);
    ASSERT_EQ(r->frames.size(), 2u);
    EXPECT_EQ(r->frames[0], (GhostRecord::Frame{12.5f, -3.25f, 7}));
    EXPECT_EQ(r->frames[1], (GhostRecord::Frame{12.61f, -3.24f, 8}));
    EXPECT_EQ(r->Text(), kExample);
}

// The angle is brought into one turn before it is rounded, so 359.7 becomes 360 and not 0, while
// -90 becomes 270 and 720.4 becomes 0. A coordinate that rounds to zero loses its minus sign, but
// -0.01 keeps it.
TEST(GhostRecord, AFrameHasTwoDecimalsAndWholeDegreesWithinATurn) {
    EXPECT_EQ(GhostRecord::FrameText(12.5f, -3.254f, 7.2f), "12.50 -3.25 7|");
    EXPECT_EQ(GhostRecord::FrameText(0, 0, 359.7f), "0.00 0.00 360|");
    EXPECT_EQ(GhostRecord::FrameText(-0.001f, 1, -90), "0.00 1.00 270|");
    EXPECT_EQ(GhostRecord::FrameText(-0.0f, -0.004f, -0.0f), "0.00 0.00 0|");
    EXPECT_EQ(GhostRecord::FrameText(-1234.567f, -0.01f, 720.4f), "-1234.57 -0.01 0|");
    // Each digit is the value plus one, so -1 is written as 0 and 2 as 3.
    EXPECT_EQ(GhostRecord::TuningDigits(std::array{-1, 0, 2, -1}), "0130");
}

TEST(GhostRecord, NumbersAreWrittenWithAPointWhateverTheLocaleAndACommaIsReadToo) {
    // The name is copied into a string because a later setlocale call may overwrite the text the
    // returned pointer shows.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    // This must not be an ASSERT: a failure would return before the old locale is restored, and
    // the tests after it would run in the wrong one.
    EXPECT_EQ(GhostRecord::FrameText(12.5f, -3.25f, 7), "12.50 -3.25 7|");
    std::setlocale(LC_ALL, before.c_str());
    if (!comma) std::printf("no comma locale here: the written form is checked in the C locale only\n");

    auto r = GhostRecord::Parse("2 1 0 0 0 0000 0 3 12,50 -3,25 7|12,61 -3,24 8|");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frames[0], (GhostRecord::Frame{12.5f, -3.25f, 7}));
}

struct DamagedCase {
    const char* name;
    const char* text;
};

// Several rows have a good first frame and are damaged only later. The whole record is refused
// even then, not cut down to its good part. The value 1e999 has the form of a number but is too
// large for a float.
const DamagedCase kDamaged[] = {
    {"empty", ""},
    {"no terminator", "2 1 0 0 0 0000 0 3 12.50 -3.25 7"},
    {"a header short of a field", "2 1 0 0 0000 0 3 12.50 -3.25 7|"},
    {"letters in the header", "2 x 0 0 0 0000 0 3 12.50 -3.25 7|"},
    {"letters among the ram digits", "2 1 0 0 0 00a0 0 3 12.50 -3.25 7|"},
    {"a frame of two numbers", "2 1 0 0 0 0000 0 3 12.50 -3.25 7|12.61 8|"},
    {"a frame that is not numbers", "2 1 0 0 0 0000 0 3 12.50 -3.25 7|a b c|"},
    {"a cut-off last frame", "2 1 0 0 0 0000 0 3 12.50 -3.25 7|12.61 -3"},
    {"an infinite coordinate", "2 1 0 0 0 0000 0 3 1e999 -3.25 7|"},
};

TEST(GhostRecord, ADamagedRecordIsRefusedWithItsReason) {
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(GhostRecord::Parse(c.text, &why));
        EXPECT_FALSE(why.empty());
    }
}

// -- the recorder on a car --

struct GhostWorld : vehicles_test::VehicleWorld {
    engine::Object* car = nullptr;
    // Held by pointer so that a test can destroy the recorder while the world and the car live on.
    std::unique_ptr<Car2DGhostModuleBase> ghost = std::make_unique<Car2DGhostModuleBase>();
    std::vector<std::string> trace;

    GhostWorld() {
        car = world.CreateObject("Car");
        engine::Trace::SetEnabled(true);
        // The trace is shared by the whole program and the sink points into this object, so the
        // destructor has to take the sink out before the list of lines is gone.
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
    }
    ~GhostWorld() {
        engine::Trace::ResetSink();
        engine::Trace::SetEnabled(false);
    }

    void Init(const std::string& key) { ghost->Init({}, *car, key, {}); }

    /// Records `frames` frames of a car moving 1 along x a frame; the
    /// start records the first at once.
    void Record(const std::string& key, int frames) {
        // StartRecording takes x 0 as the first frame, and each later position is set before the
        // frame that records it. A call with 3 frames therefore stores x 0, 1 and 2 and leaves the
        // car at 2.
        Init(key);
        car->SetPosition({0, 0});
        ghost->StartRecording();
        for (int f = 1; f < frames; ++f) {
            car->SetPosition({static_cast<float>(f), 0});
            Frames(1);
        }
    }

    bool Traced(const std::string& part) const {
        for (const auto& l : trace)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(GhostRecorder, ARecordingWithTheGamePausedAddsNoFrames) {
    GhostWorld w;
    w.Record("1_3_0", 5);
    w.world.time().timeScale = 0;
    w.Frames(5);
    w.world.time().timeScale = 1;
    w.Frames(1);
    // Five frames before the pause and one after it make 6. The car stands still in that last
    // frame and is recorded all the same.
    EXPECT_EQ(w.ghost->shadowList.size(), 6u);
}

struct SaveCase {
    const char* name;
    std::vector<std::string> storedBefore;
    std::string key;
    std::vector<std::string> storedAfter;
};

// The last number of a key is the car and the ones before it name the level. Cars 0, 1 and 2
// replace each other's record of a level in these rows, while car 4 is stored beside them.
const SaveCase kSaves[] = {
    {"a win with car 2 replaces car 0's record", {"1_3_0"}, "1_3_2", {"1_3_2"}},
    {"another level's record stays", {"1_4_0", "1_3_1"}, "1_3_0", {"1_3_0", "1_4_0"}},
    {"a win with car 4 keeps the other cars' records", {"1_3_0", "1_3_1"}, "1_3_4", {"1_3_0", "1_3_1", "1_3_4"}},
};

TEST(GhostRecorder, AWinKeepsOneRecordOfTheLevelForTheCarsAGhostIsMadeOf) {
    for (const auto& c : kSaves) {
        SCOPED_TRACE(c.name);
        GhostWorld w;
        for (const auto& k : c.storedBefore) w.store.SetString(k, kExample);
        w.Record(c.key, 3);
        w.ghost->SaveRecord();
        std::vector<std::string> after;
        // The keys are looked up in this fixed order, so storedAfter has to list them in the same
        // order, and a new row may only use keys named here.
        for (const char* k : {"1_3_0", "1_3_1", "1_3_2", "1_3_3", "1_3_4", "1_4_0"})
            if (w.store.HasKey(k)) after.push_back(k);
        EXPECT_EQ(after, c.storedAfter);
        const std::string value = w.store.GetString(c.key);
        // The header is all zeros because Init was given empty settings. The old records held the
        // example text, so this also shows that the new drive was written.
        EXPECT_EQ(value, "0 0 0 0 0 0000 0 0 0.00 0.00 0|1.00 0.00 0|2.00 0.00 0|");
        EXPECT_TRUE(w.Traced("ghost saved " + c.key + " " + std::to_string(value.size())));
    }
}

// The key belongs to car 2, whose win would replace car 0's record. With nothing recorded the old
// one must not be removed either.
TEST(GhostRecorder, NothingRecordedWritesNothingAndTheOldRecordStays) {
    GhostWorld w;
    w.store.SetString("1_3_0", kExample);
    w.Init("1_3_2");
    w.ghost->SaveRecord();
    EXPECT_EQ(w.store.GetString("1_3_0"), kExample);
    EXPECT_FALSE(w.store.HasKey("1_3_2"));
}

TEST(GhostRecorder, ARecordOfAHundredFramesIsReplayedToItsNinetySecondAndStandsThere) {
    GhostWorld w;
    GhostRecord r;
    // The x of each frame is its index, so the car's position tells directly which frame is shown.
    for (int f = 0; f < 100; ++f) r.frames.push_back({static_cast<float>(f), 1, 0});
    w.store.SetString("1_3_1", r.Text());
    // The ghost is set up with car 0's key although the record is stored under car 1's. The replay
    // finds the record of the same level.
    w.Init("1_3_0");
    w.ghost->StartPlay();
    EXPECT_TRUE(w.Traced("ghost replay 1_3_1"));
    std::vector<float> xs{w.car->position().x};  // the start shows frame 0 at once
    for (int f = 1; f < 120; ++f) {
        w.Frames(1);
        xs.push_back(w.car->position().x);
    }
    EXPECT_FLOAT_EQ(xs[0], 0);
    EXPECT_FLOAT_EQ(xs[50], 50);
    EXPECT_FLOAT_EQ(xs[91], 91);
    // The last nine frames are not shown: 100 - 9 = 91, and the car still stands there 28 frames
    // later.
    EXPECT_FLOAT_EQ(xs[119], 91);
    EXPECT_FALSE(w.ghost->isWrite());
}

// The record has only two frames, fewer than the nine a replay leaves out at the end. The first
// one is still shown, and the ghost stays on it.
TEST(GhostRecorder, TheExamplesFirstFramePlacesTheGhost) {
    GhostWorld w;
    w.store.SetString("1_3_0", kExample);
    w.Init("1_3_0");
    w.ghost->StartPlay();
    w.Frames(1);
    EXPECT_EQ(w.car->position(), (Vec2{12.5f, -3.25f}));
    EXPECT_NEAR(w.car->rotation(), 7, 1e-4);
}

// Only the second frame is damaged, yet the car is not moved to the first one at 12.50 either.
TEST(GhostRecorder, ADamagedStoredRecordIsIgnoredWithALogLine) {
    GhostWorld w;
    w.store.SetString("1_3_0", "2 1 0 0 0 0000 0 3 12.50 -3.25 7|12.61 oops|");
    w.car->SetPosition({5, 5});
    w.Init("1_3_0");
    w.ghost->StartPlay();
    w.Frames(3);
    EXPECT_EQ(w.car->position(), (Vec2{5, 5})) << "the ghost stays where the race put it";
    EXPECT_TRUE(w.log.Has("1_3_0"));
    EXPECT_FALSE(w.Traced("ghost replay"));
}

TEST(GhostRecorder, ARecordingStopsAtItsCapWithOneLineAndTheReplayStandsOnItsLastFrame) {
    GhostWorld w;
    // The cap is lowered so that 60 frames run 20 past it. Those 20 must neither grow the list nor
    // repeat the log line.
    w.ghost->maxFrames = 40;
    w.Record("1_3_0", 60);
    EXPECT_EQ(w.ghost->shadowList.size(), 40u);
    int said = 0;
    for (const auto& l : w.log.lines) said += l.find("full at 40 frames") != std::string::npos;
    EXPECT_EQ(said, 1);
    w.ghost->SaveRecord();

    auto replayer = std::make_unique<Car2DGhostModuleBase>();
    replayer->Init({}, *w.car, "1_3_0", {});
    // The recorder goes before the replay starts, so only the replayer acts on the car, which the
    // recording left at x 59.
    w.ghost.reset();
    replayer->StartPlay();
    w.Frames(80);
    EXPECT_FLOAT_EQ(w.car->position().x, 31) << "frame 40 - 9, the last one a replay shows";
}

}  // namespace
