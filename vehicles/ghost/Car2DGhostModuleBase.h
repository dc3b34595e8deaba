#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "vehicles/Multicast.h"
#include "vehicles/ghost/GhostRecord.h"
#include "vehicles/interfaces/IGhostModule.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// The ghost recorder: on the player's car it records the drive, one frame
/// per rendered frame while game time runs, and a won race stores it as the
/// level's ghost record; on the ghost car it replays the stored record, one
/// recorded frame per rendered frame, and then stands on its last shown frame.
class Car2DGhostModuleBase : public Car2DModuleBase, public IGhostModule {
public:
    using GhostSkin = Multicast<int, int, int, int, int, const std::vector<int>&, int, int>;

    /// A recording stops here (five minutes at 60 frames a second), so a
    /// record stays a size the store can carry.
    static constexpr std::size_t kMaxFrames = 18000;
    /// The replay stops this many elements short of the record's end.
    static constexpr std::size_t kUnshownElements = 10;

    std::vector<engine::Handle<engine::Object>> Wheels;
    char _separator = ' ';
    char _separatorS = '|';
    std::string _recordName;
    std::string tempShadowCar;
    std::string tempShadow;
    engine::Handle<engine::Object> Body;
    bool Inited = false;
    bool Enabled = false;
    std::vector<std::string> shadowList;
    /// The replayed record's frames.
    std::vector<GhostRecord::Frame> replay;
    std::size_t i = 0;
    float rotZ = -10;
    std::size_t maxFrames = kMaxFrames;
    GhostSkin GhostSkinEvent;

    // -- IGhostModule --
    void Init(const std::vector<engine::Object*>& wheels, engine::Object& car, const std::string& recordName,
              const GhostCarLook& look) override;
    /// Stores the recording under the record key (nothing when nothing was
    /// recorded). A car that the ghost replays replaces the level's record
    /// of every car; another car's record is kept beside them.
    void SaveRecord() override;
    bool isWrite() const override { return isWrite_; }

    void StartRecording();
    /// Replays the level's record of the first car 0 to 9 that has one; a
    /// damaged record is left alone with a log line and nothing is replayed.
    void StartPlay();
    void Pause() { Enabled = false; }
    void Resume() { Enabled = true; }

    /// One frame of the per-frame routine.
    void Step();
    /// The record key of car d of this level.
    std::string KeyFor(int d) const;

private:
    engine::Routine UpdateModule();

    bool isWrite_ = true;
    bool full_ = false;
    RunnerRoutine routine_;
};

}  // namespace grumbold
