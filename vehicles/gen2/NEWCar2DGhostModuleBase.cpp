/*
 * Records a car's drive or replays a stored one, a frame per physics step. Init fills in the
 * record's header, then StartRecording or StartPlay picks the mode and starts the routine they
 * share. Init has to come first, because the routine ends at once on a module that is not
 * initialised.
 */
#include "vehicles/gen2/NEWCar2DGhostModuleBase.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace grumbold {

void NEWCar2DGhostModuleBase::Init(const std::vector<engine::Object*>& wheels, engine::Object* body,
                                   const std::string& recordName, int engine, int turbo, int bodyLevel,
                                   int wheelsLevel, int AbsorsType, const std::vector<int>& TuningType, int PaintType,
                                   int color) {
    if (!body) {
        engine::Log::Error("NEWCar2DGhostModuleBase: no car body to record or move; the ghost stays off");
        return;
    }
    GhostRecord header;
    header.engine = engine;
    header.turbo = turbo;
    header.body = bodyLevel;
    header.wheels = wheelsLevel;
    header.absorbers = AbsorsType;
    header.tuning = GhostRecord::TuningDigits(TuningType);
    // Paint is stored one higher than the type passed in, so type 0 is saved as 1.
    header.paint = PaintType + 1;
    header.color = color;
    SetUp(wheels, *body, recordName, header);
    SetModuleInited(true);
}

void NEWCar2DGhostModuleBase::SaveRecord() { Store(); }

void NEWCar2DGhostModuleBase::SaveRecord(float t) { StartRoutine(SaveLater(t)); }

engine::Routine NEWCar2DGhostModuleBase::SaveLater(float t) {
    co_await engine::WaitSeconds(t);
    SaveRecord();
}

void NEWCar2DGhostModuleBase::StartRecording() {
    SetModuleEnabled(true);
    // Without a record name the module is enabled but no recording begins.
    if (_recordName.empty()) return;
    isWrite = true;
    StartRoutineOnce(routine_, RecordAndReplay());
}

void NEWCar2DGhostModuleBase::StartPlay() {
    SetModuleEnabled(true);
    if (!Load()) return;
    // The mode changes only after a successful load, so a failed one leaves isWrite as it was.
    isWrite = false;
    StartRoutineOnce(routine_, RecordAndReplay());
}

// Reads isWrite afresh each step, so a mode change takes effect on the next step of a routine
// already running. A replay whose body is gone does nothing.
void NEWCar2DGhostModuleBase::Step() {
    engine::Object* body = Body.Get();
    if (isWrite) {
        if (body)
            RecordFrame(*body);
        else
            SaveRecord();  // the car is gone: its drive so far is kept
        return;
    }
    if (body) ReplayFrame(*body);
}

engine::Routine NEWCar2DGhostModuleBase::RecordAndReplay() {
    // A disabled module only skips its steps while the loop keeps running, which is how Pause
    // holds the place and Resume carries on from it.
    while (moduleInited()) {
        if (moduleEnabled()) Step();
        co_await engine::NextFixedStep();
    }
}

}  // namespace grumbold
