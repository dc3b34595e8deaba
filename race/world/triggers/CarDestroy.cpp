/*
 * Turns a prop into its smashed state on a hard enough hit from the car, using the sprite and
 * collider that Start looked up.
 */
#include "race/world/triggers/CarDestroy.h"

#include "core/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "race/world/objects/ObjectActor.h"

namespace grumbold {

void CarDestroy::Start() {
    Body = GetComponent<engine::SpriteRenderer>();
    Box = GetComponent<engine::Collider>();
}

void CarDestroy::OnCollisionEnter(const engine::Collision& collision) {
    if (isCarDestroyed || !collision.collider || !collision.collider->CompareTag("CarMainChild")) return;
    // A relative speed of exactly 5 does not smash; OnlyCarDestroy skips this test.
    if (!OnlyCarDestroy && collision.relativeVelocity.Length() <= kSmashingSpeed) return;
    isCarDestroyed = true;
    if (gameObject().activeInHierarchy()) Smash();
}

void CarDestroy::Smash() {
    if (auto* body = Body.Get(); body && !body->sprite().empty()) {
        std::string name = body->sprite();
        // The damaged picture differs in its last character: "prop_0" becomes "prop_1", so sprite
        // names must follow that pattern.
        name.back() = '1';
        body->SetSprite(name);
    }
    if (auto* box = Box.Get()) box->SetEnabled(false);
    engine::Log::Info(gameObject().name());
    if (auto* actor = GetComponent<ObjectActor>(); actor && actor->explosion != Pool::Explosion::none)
        Pool::Animate(actor->explosion, transform().position());
    Audio::PlayAsync("crash_car1");
}

}  // namespace grumbold
