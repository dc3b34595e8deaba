/*
 * Runs a spike block through a cycle of firing, rising, pulling back and re-arming by setting the
 * motor of its slider joint. isFly bars a new firing until the trap is down again, while moveUp
 * marks the dangerous upward stroke. Update compares the block's height with the joint's limits to
 * turn it round at the top and re-arm it at the bottom; a hit on the player's car can turn it
 * round earlier.
 */
#include "race/world/hazards/SpikeController.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SliderJoint.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/world/objects/ObjectActor.h"
#include "vehicles/Car2DController.h"

namespace grumbold {

namespace {

constexpr float kJointStrength = 50000;
/// A slider held at a limit settles within a hair of it, either side: the
/// ends count as reached that close, or the spikes could wait at one forever.
constexpr float kReach = 0.01f;

}  // namespace

const char* SpikeSoundName(SpikeController::enSound sound) {
    switch (sound) {
        case SpikeController::enSound::none: return "none";
        case SpikeController::enSound::game_gate: return "game_gate";
        case SpikeController::enSound::exp_volcano: return "exp_volcano";
    }
    return "none";
}

void SpikeController::Start() {
    if (auto* s = slider.Get()) {
        s->SetBreakForce(kJointStrength);
        s->SetBreakTorque(kJointStrength);
    }
    isFly = false;
    inited = true;
}

Car2DController* SpikeController::Car() {
    // Looked up again while the handle is empty, as the race may not have its car yet.
    if (!carMain.Get())
        if (auto* race = RaceManager::instance()) carMain = race->carController;
    return carMain.Get();
}

void SpikeController::onActivate() {
    if (slider.Get() && !isFly) MoveUp();
}

void SpikeController::Drive(float motorSpeed) {
    auto* s = slider.Get();
    motor.motorSpeed = motorSpeed;
    motor.maxMotorTorque = static_cast<float>(force);
    s->SetMotor(motor);
    s->SetUseMotor(true);
}

void SpikeController::MoveUp() {
    if (!slider.Get()) return;
    isFly = true;
    moveUp = true;
    // Negative motor speed raises the block and positive lowers it, because the slider's travel
    // counts downwards from its anchor.
    Drive(static_cast<float>(-speed));
    SetSound(SoundType);
}

void SpikeController::MoveDown() {
    if (!slider.Get()) return;
    moveUp = false;
    Drive(static_cast<float>(speed));
}

void SpikeController::onUpper() {
    if (loop) MoveDown();
}

void SpikeController::onLower() { isFly = false; }

void SpikeController::SetSound(enSound sound) {
    if (sound == enSound::none) return;
    if (auto* gm = GameManager::existing(); gm && gm->currentState == gameState::ToDoList) return;
    Audio::PlayAsync(SpikeSoundName(sound));
}

void SpikeController::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !IsPlayerCarTag(collision.collider->tag())) return;
    // The car touches with several parts; counting them traces one hit until all have let go.
    if (playerContacts_++ == 0) engine::Trace::Emit("hazard", "spike");
    if (!moveUp) return;
    if (auto* car = Car(); car && car->HealthModule) car->HealthModule->ChangeHealth(static_cast<float>(-damage));
    // This clears moveUp, so another part of the car touching afterwards costs no more health.
    if (loop) MoveDown();
}

void SpikeController::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider && IsPlayerCarTag(collision.collider->tag()) && playerContacts_ > 0) --playerContacts_;
}

void SpikeController::Update() {
    auto* s = slider.Get();
    if (!inited || !s) return;
    const float y = transform().localPosition().y;
    const float a = s->connectedAnchor().y;
    const engine::JointLimits limits = s->limits();
    // The lower limit is the top end. With an anchor at 1 and limits 0 to 2, the top counts as
    // reached from 0.99 and the bottom from -0.99.
    if (y >= a + limits.min - kReach && loop) MoveDown();
    // Only a falling trap is re-armed at the bottom: one just fired is still
    // there, and would otherwise fire again on every entry while it rises.
    if (!moveUp && y <= a - limits.max + kReach) isFly = false;
}

}  // namespace grumbold
