/*
 * Stocks the shared pool with blasts when the level starts, then answers each car contact by
 * playing one at the crater.
 */
#include "race/world/hazards/VulcanoBang.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Object.h"
#include "race/pools/Pool.h"
#include "race/world/hazards/HazardTrace.h"
#include "race/world/objects/ObjectActor.h"

namespace grumbold {

void VulcanoBang::Start() {
    // The pool hands out only kinds it holds: a level with a volcano holds its blasts.
    auto* pool = Pool::instance();
    const std::string name = Pool::name(Pool::Explosion::vulcano);
    // Adding only when the name is absent lets several volcanoes share one stock of four.
    if (pool && !pool->allObjectsWithName(name)) pool->Add(name, kPreloaded);
}

void VulcanoBang::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* by = collision.collider;
    if (!by || (!IsPlayerCarTag(by->tag()) && by->tag() != "CarEnemy")) return;
    TraceHazardOnce(traced_, *by, "volcano");
    // A volcano without a parent serves as its own crater.
    engine::Object* crater = gameObject().parent() ? gameObject().parent() : &gameObject();
    engine::Object* blast = Pool::Animate(Pool::Explosion::vulcano, crater->position() + engine::Vec2{1, 0});
    if (!blast) return;
    // The blast comes from a shared pool, so its layer is set on every throw.
    for (auto* r : blast->GetComponentsInChildren<engine::Renderer>(true)) r->SetSortingLayerName("Decor_Near");
}

}  // namespace grumbold
