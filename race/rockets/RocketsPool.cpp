/*
 * Keeps a fixed store of rockets that are reused instead of created per shot. Init builds the
 * store and has to come before GetRocket or GetRockets; a rocket counts as free while its object
 * is switched off, so no separate list of used ones is kept. The flight values live in the pool
 * and are copied into each rocket's IItemBase part.
 */
#include "race/rockets/RocketsPool.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "vehicles/interfaces/IItemBase.h"

namespace grumbold {

RocketsPool* RocketsPool::instance() {
    if (auto* pool = s_instance.Get()) return pool;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    // Looks in the scene before creating, so a pool already placed there is adopted rather than
    // doubled.
    auto* pool = world->FindObjectOfType<RocketsPool>(true);
    if (!pool) pool = world->CreateObject("RocketPool")->AddComponent<RocketsPool>();
    s_instance = pool;
    return pool;
}

void RocketsPool::OnDestroy() {
    // Another pool may be the remembered one; destroying this one must not forget it.
    if (s_instance.Get() == this) s_instance = {};
}

// Gives null for a rocket that has since been destroyed as well as for a part that is no
// IItemBase, so callers test the result.
IItemBase* RocketsPool::Item(const engine::Handle<engine::Component>& h) { return dynamic_cast<IItemBase*>(h.Get()); }

void RocketsPool::Apply(IItemBase& item) const {
    item.SetAngularSpeed(AngularSpeed);
    item.SetSpeed(Speed);
    item.SetFlyTime(FlyTime);
    item.Set_damage(Damage);
    SetSprite(SpriteName, item.transform()->GetComponentInChildren<engine::SpriteRenderer>(true));
}

void RocketsPool::Init(float flyTime, float angularSpeed, float speed, float damage, const std::string& spriteName) {
    FlyTime = flyTime;
    AngularSpeed = angularSpeed;
    Speed = speed;
    Damage = damage;
    SpriteName = spriteName;
    if (Inited) {
        // Rockets in flight are included: RocketScript reads its damage at the moment of the hit,
        // so the new damage counts for them too.
        for (const auto& h : Storage)
            if (auto* item = Item(h)) Apply(*item);
        return;
    }
    auto& w = world();
    if (!w.templates().Has("Rocket_Prefab")) {
        engine::Log::Warning("rocket pool: there is no \"Rocket_Prefab\" to fill the store with");
        // Inited stays false here, so a later Init tries again once the template is registered.
        return;
    }
    engine::Object* storage = w.CreateObject("Storage", &gameObject());
    for (int i = 0; i < kStoreSize; ++i) {
        engine::Object* copy = w.templates().Instantiate("Rocket_Prefab", {}, 0, storage);
        // A failed copy ends the filling, and the pool then works with the rockets made so far.
        if (!copy) break;
        copy->SetActive(false);  // free while switched off
        for (const auto& c : copy->components()) {
            if (auto* item = dynamic_cast<IItemBase*>(c.get())) {
                Storage.emplace_back(c.get());
                Apply(*item);
                break;
            }
        }
    }
    Inited = true;
}

engine::Rigidbody* RocketsPool::GetRocket() const {
    if (!Inited) return nullptr;
    for (const auto& h : Storage) {
        auto* c = h.Get();
        // Nothing is reserved by this call: the same rocket is returned again until the caller
        // switches it on.
        if (c && !c->gameObject().activeSelf()) return c->gameObject().GetComponent<engine::Rigidbody>();
    }
    return nullptr;
}

std::optional<std::vector<engine::Rigidbody*>> RocketsPool::GetRockets() const {
    // No value means the store was never built; an empty list means that no rocket is free.
    if (!Inited) return std::nullopt;
    std::vector<engine::Rigidbody*> free;
    for (const auto& h : Storage) {
        auto* c = h.Get();
        if (!c || c->gameObject().activeSelf()) continue;
        if (auto* body = c->gameObject().GetComponent<engine::Rigidbody>()) free.push_back(body);
    }
    return free;
}

void RocketsPool::UpdateModuleValues() {
    for (const auto& h : Storage) {
        auto* item = Item(h);
        if (!item) continue;
        // Only damage and sprite are handed on; changed speeds or flight time reach the rockets
        // through Init.
        item->Set_damage(Damage);
        SetSprite(SpriteName, item->transform()->GetComponentInChildren<engine::SpriteRenderer>(true));
    }
}

void RocketsPool::SetSprite(const std::string& name, engine::SpriteRenderer* sprite) {
    if (sprite && sprite->HasSprite(name)) sprite->SetSprite(name);
}

}  // namespace grumbold
