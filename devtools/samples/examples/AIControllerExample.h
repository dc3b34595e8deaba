#pragma once
#include "devtools/samples/testkit/DemoCar.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/modules/Car2DPowerModuleBase.h"
#include "vehicles/modules/Car2DSuspensionModuleBase.h"

#include <memory>

/// The demo car that drives itself: its engine, suspension and turbo set
/// up in their rival mode at difficulty 1, whose routines then drive it. It
/// takes no orders: its driving interface does nothing.
class AIControllerExample : public DemoCar {
public:
    AIControllerExample();

    std::unique_ptr<grumbold::Car2DEngineModuleBase> EngineModule;
    std::unique_ptr<grumbold::Car2DSuspensionModuleBase> SuspensionModule;
    std::unique_ptr<grumbold::Car2DPowerModuleBase> TurboModule;

    void Init();

    void Accelerate(float) override {}
    void Rotate(float) override {}
    void Turbo(bool) override {}
    void Jump(bool) override {}
    void Fire() override {}

    void Start() override { Init(); }
};
