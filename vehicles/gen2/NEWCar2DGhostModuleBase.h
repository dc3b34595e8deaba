#pragma once
#include "vehicles/gen2/NEWCar2DModuleBase.h"
#include "vehicles/gen2/interfaces/NEWIGhostModule.h"
#include "vehicles/ghost/GhostTape.h"

#include <string>
#include <vector>

namespace grumbold {

/// The second-generation ghost recorder: the same record under the same
/// key as the first generation's (a record either one saves, the other
/// replays), recorded and replayed one frame per physics step by a routine
/// on the module itself while the module is enabled.
class NEWCar2DGhostModuleBase : public NEWCar2DModuleBase, public NEWIGhostModule, public GhostTape {
public:
    using GhostSkin = GhostTape::GhostSkin;

    bool isWrite = false;  ///< recording (true) or replaying (false)

    /// A missing body is refused with a log line: nothing is set.
    void Init(const std::vector<engine::Object*>& wheels, engine::Object* body, const std::string& recordName,
              int engine, int turbo, int bodyLevel, int wheelsLevel, int AbsorsType, const std::vector<int>& TuningType,
              int PaintType, int color) override;
    /// Stores the recording (nothing when nothing was recorded).
    void SaveRecord() override;
    /// Stores the recording after `t` seconds of game time.
    void SaveRecord(float t);

    void StartRecording();
    /// Replays the level's record of the first car 0 to 9 that has one,
    /// from the replay index where it stands (the first frame at the first
    /// replay); a damaged record is left alone with a log line.
    void StartPlay();
    /// Holds the recording or replay where it stands.
    void Pause() { _enabled = false; }
    void Resume() { SetModuleEnabled(true); }

    /// One physics step of the routine: a frame recorded or shown.
    void Step();

protected:
    void onModuleEnable() override {}
    void onModuleInited() override {}

private:
    engine::Routine RecordAndReplay();
    engine::Routine SaveLater(float t);

    engine::RoutineId routine_ = 0;
};

}  // namespace grumbold
