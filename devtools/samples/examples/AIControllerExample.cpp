/*
 * Creates the self-driving demo car's engine, suspension and turbo modules, then gives each the
 * car's bodies and switches it on.
 */
#include "devtools/samples/examples/AIControllerExample.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

using namespace grumbold;

// The modules are made here and not in Init, because SelfDrivingCar writes its tuning through
// these pointers right after adding the component.
AIControllerExample::AIControllerExample()
    : EngineModule(std::make_unique<Car2DEngineModuleBase>()),
      SuspensionModule(std::make_unique<Car2DSuspensionModuleBase>()),
      TurboModule(std::make_unique<Car2DPowerModuleBase>()) {}

void AIControllerExample::Init() {
    DemoCarParts parts = CollectDemoCarParts(gameObject());
    EngineModule->InitAI(parts.wheelBodies, 1);
    EngineModule->Enabled = true;
    SuspensionModule->InitAI(gameObject().GetComponent<engine::Rigidbody>(), parts.wheelBodies, 1);
    SuspensionModule->Enabled = true;
    TurboModule->InitAI(parts.bodies, 1);
    TurboModule->Enabled = true;
}
