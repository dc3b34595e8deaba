#include "race/world/hazards/ShipAnimation.h"

#include "core/audio/Audio.h"
#include "core/game/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "race/RaceManager.h"
#include "race/world/hazards/HazardTrace.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <algorithm>

namespace grumbold {

namespace {

constexpr double kDropLead = 0.5;     ///< "plane_in" sounds this long before the car drops
constexpr double kHideDelay = 0.15;   ///< the picked-up car vanishes into the ship after this

bool CountdownMissed(gameState s) { return s == gameState::Race || s == gameState::Finish; }

}  // namespace

engine::Animation* ShipAnimation::Anim() {
    if (auto* a = _anim.Get()) return a;
    auto* a = gameObject().GetComponentInChildren<engine::Animation>(true);
    _anim = a;
    return a;
}

void ShipAnimation::OnEnable() {
    // Switched off and on again (the activator does so at the race's set-up),
    // the start ship takes up its wait afresh: routines end with the object.
    if (isStart && !released_) StartRoutine(waitForStart());
}

void ShipAnimation::OnDisable() {
    // A car must never stay shut in a ship that is gone.
    if (holding_) ShowCar();
}

void ShipAnimation::ShowCar() {
    holding_ = false;
    released_ = true;
    if (auto* c = car.Get()) c->gameObject().SetActive(true);
}

engine::Routine ShipAnimation::waitForStart() {
    for (;;) {
        auto* race = RaceManager::instance();
        if (race && race->carController.Get()) {
            car = race->carController;
            break;
        }
        co_await engine::NextFixedStep();
    }
    car.Get()->gameObject().SetActive(false);
    holding_ = true;
    for (;;) {
        auto* gm = GameManager::existing();
        if (gm && gm->currentState == gameState::StartCounting) break;
        if (gm && CountdownMissed(gm->currentState)) {
            ShowCar();
            co_return;
        }
        co_await engine::NextFixedStep();
    }
    for (auto* art : gameObject().GetComponentsInChildren<engine::Renderer>(true)) art->SetEnabled(true);
    float length = 0;
    if (auto* anim = Anim()) {
        Play(anim, kStartClip, true);
        if (auto* state = anim->state(kStartClip)) length = state->length();
    }
    Audio::Play("plane_out");
    co_await engine::WaitSeconds(std::max(0.0, static_cast<double>(length) - kDropLead));
    Audio::Play("plane_in");
    co_await engine::WaitSeconds(kDropLead);
    ShowCar();
}

void ShipAnimation::OnTriggerEnter(engine::Collider& other) {
    if (isStart || isFinished || !IsPlayersCarPart(other)) return;
    StartRoutine(waitForFinish());
}

engine::Routine ShipAnimation::waitForFinish() {
    if (auto* race = RaceManager::instance()) car = race->carController;
    if (auto* c = car.Get()) {
        if (auto* hook = spawnloc.Get()) c->gameObject().SetParent(hook, true);
        // The car hangs from the ship, moved by nothing else. Made kinematic,
        // its bodies would be held together by joints between bodies of no
        // mass, which the physics solves into numbers that are no numbers.
        for (auto* body : c->BodyRegitBodyes()) body->SetSimulated(false);
    }
    Play(Anim(), kFinishClip, false);
    Audio::Play("plane_out");
    for (auto* rival : world().FindObjectsOfType<Car2DAIController>()) rival->DeathEffect();
    isFinished = true;
    co_await engine::WaitSeconds(kHideDelay);
    if (auto* c = car.Get()) c->gameObject().SetActive(false);
}

void ShipAnimation::Play(engine::Animation* animation, const std::string& clip, bool useTimeScale,
                         std::function<void()> onComplete) {
    if (!animation) return;
    if (useTimeScale) {
        animation->Play(clip);
        return;
    }
    StartRoutine(PlayRealTime(engine::Handle<engine::Animation>(animation), clip, std::move(onComplete)));
}

engine::Routine ShipAnimation::PlayRealTime(engine::Handle<engine::Animation> animation, std::string clip,
                                            std::function<void()> onComplete) {
    auto* anim = animation.Get();
    if (!anim || !anim->Play(clip)) co_return;
    // The clip player's own clock is the scaled one: whatever it did in the
    // frame, the place set here at the frame's end is the real-time one.
    double progress = 0;
    double last = world().time().realtimeSinceStartup;
    for (;;) {
        co_await engine::EndOfFrame();
        anim = animation.Get();
        auto* state = anim ? anim->state(clip) : nullptr;
        if (!state) co_return;
        const double now = world().time().realtimeSinceStartup;
        progress += now - last;
        last = now;
        const double length = state->length();
        state->SetNormalizedTime(length > 0 ? static_cast<float>(progress / length) : 1.0f);
        anim->Sample();
        if (progress < length) continue;
        if (state->clip->wrapMode == engine::WrapMode::Loop) {
            progress = 0;
            continue;
        }
        anim->Stop(clip);
        break;
    }
    co_await engine::NextFrame();
    if (onComplete) onComplete();
}

}  // namespace grumbold
