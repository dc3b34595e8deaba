#pragma once
#include "devtools/samples/testkit/DemoCar.h"
#include "vehicles/ghost/Car2DGhostModuleBase.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/modules/Car2DHealthModuleBase.h"
#include "vehicles/modules/Car2DPowerModuleBase.h"
#include "vehicles/modules/Car2DSuspensionModuleBase.h"
#include "vehicles/modules/Car2DWeaponModuleBase.h"
#include "vehicles/rivals/Car2DSkinerModule.h"

#include <memory>
#include <vector>

/// The keyboard demo car of the test scenes: the vehicle modules put
/// together by hand, without the race, the progress or the data files.
/// The arrows (or WASD) steer and drive, left Shift is the turbo, Space
/// jumps, X fires. Without `WriteGhost` its driving modules stay unset and
/// it does not answer the keys; with it, it also records its drive.
class Car2DControllerExample : public DemoCar {
public:
    /// The ghost record every demo car writes: "1_0_" and car digit 0.
    static constexpr const char* kRecordName = "1_0_0";

    Car2DControllerExample();

    bool WriteGhost = false;
    std::unique_ptr<grumbold::Car2DEngineModuleBase> EngineModule;
    std::unique_ptr<grumbold::Car2DSuspensionModuleBase> SuspensionModule;
    std::unique_ptr<grumbold::Car2DHealthModuleBase> HealthModule;
    std::unique_ptr<grumbold::Car2DPowerModuleBase> TurboModule;
    std::unique_ptr<grumbold::Car2DPowerModuleBase> JumpModule;
    std::unique_ptr<grumbold::Car2DPowerModuleBase> NitrousOxideModule;
    std::unique_ptr<grumbold::Car2DGhostModuleBase> GhostModule;
    grumbold::Car2DSkinerModule SkinerModule;
    std::unique_ptr<grumbold::Car2DWeaponModuleBase> WeaponModule;
    bool key_v = true, key_h = true;

    void Init();
    /// The wheels: every non-trigger circle collider of the car with a body of its own.
    const std::vector<engine::Object*>& wheelTransforms() const { return wheelTransforms_; }

    // -- ICarControlls --
    void Accelerate(float direction) override;
    void Rotate(float direction) override;
    void Turbo(bool Use) override;
    void Jump(bool Use) override;
    void Fire() override {}

    void Start() override { Init(); }
    void Update() override;
    void FixedUpdate() override;

private:
    std::vector<engine::Object*> wheelTransforms_;  // read during Init only
    std::vector<engine::Rigidbody*> wheelBodies_, bodies_;
    // Keys that went down in a frame, kept for the next physics step: a frame may have none.
    bool jumpPressed_ = false, firePressed_ = false;
};
