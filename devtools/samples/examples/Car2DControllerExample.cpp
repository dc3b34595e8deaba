/*
 * Builds the vehicle modules by hand, binds them to the car's wheels and bodies, and drives them
 * from the keyboard. Init collects the parts first, since the ghost, engine, suspension, turbo and
 * jump set-ups all take some of them. Held keys are read in the physics step, while Update only
 * notes fresh presses, which the next physics step uses and clears. The overrides at the end pass
 * orders from the driving interface to the same modules.
 */
#include "devtools/samples/examples/Car2DControllerExample.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

using namespace grumbold;

Car2DControllerExample::Car2DControllerExample()
    : EngineModule(std::make_unique<Car2DEngineModuleBase>()),
      SuspensionModule(std::make_unique<Car2DSuspensionModuleBase>()),
      HealthModule(std::make_unique<Car2DHealthModuleBase>()),
      TurboModule(std::make_unique<Car2DPowerModuleBase>()),
      JumpModule(std::make_unique<Car2DPowerModuleBase>()),
      NitrousOxideModule(std::make_unique<Car2DPowerModuleBase>()),
      GhostModule(std::make_unique<Car2DGhostModuleBase>()),
      WeaponModule(std::make_unique<Car2DWeaponModuleBase>()) {
    EngineModule->Difficult = 1;
}

void Car2DControllerExample::Init() {
    DemoCarParts parts = CollectDemoCarParts(gameObject());
    wheelTransforms_ = parts.wheelTransforms;
    wheelBodies_ = parts.wheelBodies;
    bodies_ = parts.bodies;

    SkinerModule.Init(3, 0, 0, 0, 0, std::nullopt, -1, -1);
    GhostCarLook look;
    look.engineActLev = 1;
    look.nitroActLev = 1;
    look.armorActLev = 1;
    look.activeWheel = 1;
    look.activeAbsorber = 0;
    look.activeDecal = -1;
    look.activeColor = -1;
    GhostModule->Init(wheelTransforms_, gameObject(), kRecordName, look);
    // The ghost is already set up at this point; without recording, the other modules are neither
    // given the car's parts nor switched on here.
    if (!WriteGhost) return;

    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    EngineModule->Init(wheelBodies_);
    // Copied after Init, so the base takes whatever top speed Init left.
    EngineModule->BaseMaxSpeed = EngineModule->MaxSpeed;
    SuspensionModule->Init(body, wheelBodies_);
    TurboModule->Init(bodies_);
    JumpModule->Init(bodies_);
    WeaponModule->Init(gameObject(), [](const std::string& name, engine::SpriteRenderer* sprite) {
        Car2DSkinerModule::Rocket::SetSprite(name, sprite);
    });
    SuspensionModule->Enabled = true;
    EngineModule->Enabled = true;
    HealthModule->Enabled = true;
    TurboModule->Enabled = true;
    // Two steps beyond the bare set-up of the modules: the jump is switched
    // on, since Space is the jump and a jump never switched on would never
    // answer; and the recording starts, since the speed test saves this
    // car's ghost at the finish and a recorder never started has nothing.
    JumpModule->Enabled = true;
    WeaponModule->SetEnabled(true);
    GhostModule->StartRecording();
}

void Car2DControllerExample::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    // The "or" keeps an earlier press: with two frames before a physics step, a press in the first
    // survives the second, where GetKeyDown is false again.
    jumpPressed_ = jumpPressed_ || input->GetKeyDown("Space");
    firePressed_ = firePressed_ || input->GetKeyDown("X");
}

void Car2DControllerExample::FixedUpdate() {
    auto* input = world().GetSubsystem<engine::Input>();
    const float h = input ? input->GetAxis("Horizontal") : 0;
    const float v = input ? input->GetAxis("Vertical") : 0;
    // Values from -0.5 to 0.5 count as released. The sign is turned round for Rotate: 0.8 gives -1
    // and -0.8 gives 1.
    if (std::fabs(h) > 0.5f) {
        Rotate(h > 0 ? -1.0f : 1.0f);
        key_h = true;
    } else if (key_h) {
        // Sent once on release, not on every idle step; key_h starts true, so an idle first step
        // sends the zero too.
        Rotate(0);
        key_h = false;
    }
    if (std::fabs(v) > 0.5f) {
        EngineModule->Move(v > 0 ? 1.0f : -1.0f);
        key_v = true;
    } else if (key_v) {
        EngineModule->Move(0);
        key_v = false;
    }
    TurboModule->UsePower(input && input->GetKey("Left Shift"));
    // True for a single step per press, whereas the turbo above follows its key for as long as it
    // is held.
    JumpModule->UsePower(jumpPressed_);
    jumpPressed_ = false;
    if (firePressed_) WeaponModule->Fire();
    firePressed_ = false;
}

void Car2DControllerExample::Accelerate(float direction) { EngineModule->Move(direction); }

void Car2DControllerExample::Rotate(float direction) { SuspensionModule->Rotate(direction); }

void Car2DControllerExample::Turbo(bool Use) { TurboModule->UsePower(Use); }

void Car2DControllerExample::Jump(bool Use) { JumpModule->UsePower(Use); }
