// The small visibility and effect components of level objects and effects.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/world/DeactivateParticle.h"
#include "race/world/DisableOnInvisible.h"
#include "race/world/IgnorePauseParticle.h"
#include "race/world/OffObjAfterAnim.h"
#include "race/world/Rotate.h"

namespace grumbold {

// The step is applied once per update with no time factor: a speed of 2 adds up to 120 over 60
// updates.
void Rotate::Update() { transform().SetLocalRotation(transform().localRotation() + speed); }

void DeactivateParticle::OnEnable() { StartRoutine(CheckIfAlive()); }

engine::Routine DeactivateParticle::CheckIfAlive() {
    // Held as a handle because the system can be destroyed during a wait; it is looked up again
    // after every tick.
    engine::Handle<engine::ParticleSystem> ps(GetComponent<engine::ParticleSystem>());
    float remaining = kLongest;
    if (!ps) {
        gameObject().SetActive(false);
        co_return;
    }
    for (;;) {
        co_await engine::WaitSeconds(kTick);
        // Counts down by the nominal tick, which caps the watch even for a system that stays
        // alive, such as a looping one.
        remaining -= kTick;
        auto* p = ps.Get();
        if (!p || !p->IsAlive(true) || remaining <= 0) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

void DisableOnInvisible::OnEnable() {
    // Collected once and kept, so renderers added to the children later are not watched.
    if (rends.empty())
        for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>()) rends.emplace_back(r);
    // Without this exit an object with no renderers would count as unseen and be switched off.
    if (rends.empty()) return;
    StartRoutine(Watch());
}

bool DisableOnInvisible::AnyVisible() const {
    for (const auto& h : rends)
        if (auto* r = h.Get(); r && r->isVisible()) return true;
    return false;
}

engine::Routine DisableOnInvisible::Watch() {
    // Two frames pass before the first check, so an object is not judged in the very frame it was
    // switched on.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (;;) {
        if (!AnyVisible()) {
            gameObject().SetActive(false);
            co_return;
        }
        // Checking every fourth frame saves work; the object may stay on a few frames after
        // leaving view.
        for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
    }
}

void IgnorePauseParticle::Awake() {
    particle = GetComponent<engine::ParticleSystem>();
    if (auto* p = particle.Get()) p->SetSortingLayerName("Particles");
}

void IgnorePauseParticle::Update() {
    const double now = world().time().realtimeSinceStartup;
    // A negative lastTime means no update has run yet; the first step then becomes zero instead of
    // the whole time since start-up.
    if (lastTime < 0) lastTime = now;
    // Stepped by real time, so the effect keeps moving while game time stands still.
    if (auto* p = particle.Get()) p->Simulate(static_cast<float>(now - lastTime), true, false);
    lastTime = now;
}

void OffObjAfterAnim::Deativator(const std::string& state) { StartRoutine(PlayThenOff(state)); }

// The state name is taken by value because the coroutine outlives the call, and with it the
// caller's string.
engine::Routine OffObjAfterAnim::PlayThenOff(std::string state) {
    auto* a = anim.Get();
    if (!a) co_return;
    a->CrossFade(state, 1);
    // The cross-fade starts at the animator's next update: this is still the state before it.
    const float length = a->GetCurrentAnimatorStateInfo().length;
    co_await engine::WaitRealSeconds(length);
    // G_O is looked up only after the wait, since it may have been destroyed meanwhile.
    if (auto* o = G_O.Get()) o->SetActive(false);
}

}  // namespace grumbold
