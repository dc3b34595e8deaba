/*
 * Runs a ghost tape from one routine that calls Step at the end of each frame and, as isWrite_
 * says, either records the body's pose or shows a stored one. Init has to come first: it sets the
 * body and the record key, and the routine's loop ends at once while Inited is false.
 */
#include "vehicles/ghost/Car2DGhostModuleBase.h"

#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

void Car2DGhostModuleBase::Init(const std::vector<engine::Object*>& wheels, engine::Object& car,
                                const std::string& recordName, const GhostCarLook& look) {
    GhostRecord header;
    header.engine = look.engineActLev;
    header.turbo = look.nitroActLev;
    header.body = look.armorActLev;
    header.wheels = look.activeWheel;
    header.absorbers = look.activeAbsorber;
    header.tuning = GhostRecord::TuningDigits(look.ramSkiner);
    header.paint = look.activeDecal + 1;
    header.color = look.activeColor;
    SetUp(wheels, car, recordName, header);
    Inited = true;
}

void Car2DGhostModuleBase::StartRecording() {
    Enabled = true;
    if (_recordName.empty()) return;
    isWrite_ = true;
    // A routine that is still running is kept, so a second call cannot record two frames per
    // rendered frame.
    if (!routine_.Running()) routine_ = StartCourotine(UpdateModule());
}

void Car2DGhostModuleBase::SaveRecord() {
    const std::string value = Store();
    if (!value.empty()) engine::Trace::Emit("ghost", "saved " + _recordName + " " + std::to_string(value.size()));
}

void Car2DGhostModuleBase::StartPlay() {
    Enabled = true;
    if (!Load()) return;
    engine::Trace::Emit("ghost", "replay " + _recordName);
    isWrite_ = false;
    if (!routine_.Running()) routine_ = StartCourotine(UpdateModule());
}

void Car2DGhostModuleBase::Step() {
    if (!Enabled) return;
    auto* world = engine::World::Current();
    // Frames at time scale 0 are skipped, so a pause adds no run of identical poses.
    if (!world || world->time().timeScale == 0) return;
    engine::Object* body = Body.Get();
    if (!body) return;
    if (isWrite_)
        RecordFrame(*body);
    else
        ReplayFrame(*body);
}

engine::Routine Car2DGhostModuleBase::UpdateModule() {
    while (Inited) {
        Step();
        co_await engine::EndOfFrame();
    }
}

}  // namespace grumbold
