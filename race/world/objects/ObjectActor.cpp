#include "race/world/objects/ObjectActor.h"

#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/shadows/ShadowPool.h"

namespace grumbold {

bool IsPlayerCarTag(std::string_view tag) { return tag == "CarMain" || tag == "CarMainChild"; }

void ObjectActor::Awake() {
    immortal_ = Health == 0;
    if (auto* physics = engine::Physics::Of(world())) groundLayer_ = physics->NameToLayer("Ground");
    if (ShadowSize > 0) ShadowPool::Add(&gameObject(), ShadowSize);
}

void ObjectActor::Start() {
    // The pieces and the effect are made when the first object of a kind
    // comes near, not when it breaks.
    auto* pool = Pool::instance();
    if (!pool) return;
    const std::string pieces = scrap == Pool::Scraps::none ? "" : Pool::name(scrap);
    const std::string effect = explosion == Pool::Explosion::none ? "" : Pool::name(explosion);
    if (!pieces.empty() && !pool->allObjectsWithName(pieces)) pool->Add(pieces, 8);
    if (!effect.empty() && !pool->allObjectsWithName(effect)) pool->Add(effect, 2);
}

void ObjectActor::OnCollisionEnter(const engine::Collision& collision) {
    // Several contacts can arrive after the step that broke it: the first one breaks it.
    if (broken_ || !isActiveAndEnabled()) return;
    const float m = collision.relativeVelocity.Length();
    const bool byPlayer = collision.collider && IsPlayerCarTag(collision.collider->tag());
    if (!isMain) isMain = byPlayer;
    // Settling or sliding on the ground as it comes near wears nothing: only
    // knocks by cars and other things break it.
    const bool ground = collision.collider && collision.collider->layer() == groundLayer_;
    if (!immortal_ && !ground) {
        Health -= static_cast<int>(m);
        CheckHealth(isMain);
    }
    if (byPlayer && m > kSoundingSpeed) PlayLevelSound(CollisionSound);
}

void ObjectActor::OnHit(float magnitude, bool isMainHit) {
    if (broken_ || immortal_) return;
    if (!isMain) isMain = isMainHit;
    Health -= static_cast<int>(magnitude);
    CheckHealth(isMain);
}

void ObjectActor::CheckHealth(bool hitByMain) {
    if (Health > 0) return;
    Health = 0;
    broken_ = true;
    if (hitByMain && isCrushCheck) {
        if (auto* race = RaceManager::instance()) {
            ++race->obstaclesCrashed;
            engine::Trace::Emit("crash", gameObject().name());
        }
    }
    Break();
}

void ObjectActor::Break() {
    const engine::Vec2 at = transform().position();
    if (scrap != Pool::Scraps::none) {
        auto& random = engine::Random::Shared();
        for (int k = 0; k < 8; ++k) {
            const float angle = -90.0f + 22.0f * static_cast<float>(k) + static_cast<float>(random.Range(-9, 9));
            const float force = 5.0f + static_cast<float>(random.Range(-1, 2));
            Pool::Scrap(scrap, at, angle, force, 2, true, 0.1f);
        }
    }
    if (explosion != Pool::Explosion::none) Pool::Animate(explosion, at);
    // Off in any case: a broken box left standing would still block the road.
    gameObject().SetActive(false);
    if (auto* activator = ObjectsActivator::activator()) activator->DestroyedObject(&gameObject());
    PlayLevelSound(CrashSound);
}

}  // namespace grumbold
