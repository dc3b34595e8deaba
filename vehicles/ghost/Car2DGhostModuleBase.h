#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "vehicles/ghost/GhostTape.h"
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
class Car2DGhostModuleBase : public Car2DModuleBase, public IGhostModule, public GhostTape {
public:
    using GhostSkin = GhostTape::GhostSkin;

    bool Inited = false;
    bool Enabled = false;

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

private:
    engine::Routine UpdateModule();

    bool isWrite_ = true;
    RunnerRoutine routine_;
};

}  // namespace grumbold
