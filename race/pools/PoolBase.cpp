/*
 * Keeps groups of reusable objects by template name, where being switched off is what marks an
 * instance as free. CreatePool sets the root, Add opens a group and fills it, and GetObject then
 * serves from it through Take, which loads another copy when none is free. The spawnAtPoint
 * overloads end in switching the object on, and that alone puts it in use. Following a moving
 * object is left to a routine that runs on the pool.
 */
#include "race/pools/PoolBase.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceSettings.h"

#include <utility>

namespace grumbold {

void PoolBase::CreatePool(engine::Object* root) {
    poolObject = root;
    objects.clear();
}

void PoolBase::Add(const std::string& name, int count) {
    auto* root = poolObject.Get();
    if (!root) {
        engine::Log::Warning("Create Pool before adding objects to it.");
        return;
    }
    auto& group = objects[name];
    if (!group.object.Get()) group.object = world().CreateObject("_" + name, root);
    // A failed load ends the loop, since a missing template would fail for the remaining copies
    // too.
    for (int i = 0; i < count; ++i)
        if (!LoadObject(name, group.object.Get())) break;
}

engine::Object* PoolBase::LoadObject(const std::string& name, engine::Object* group) {
    if (!group) return nullptr;
    // Always a fresh copy of the template, never of an instance in use: a
    // clone of a live effect would start half-way through its life.
    if (!world().templates().Has(name)) {
        if (RaceSettings::Of(world()).FirstReport(name)) engine::Log::Error("Error loading " + name);
        return nullptr;
    }
    // A copy draws what it needs (its particles' seeds among them) from the
    // pool's own stream: filling or growing the pool leaves the race's as it was.
    std::swap(engine::Random::Shared(), random_);
    auto* copy = world().templates().Instantiate(name, group->position(), 0, group);
    // Swapped back before the null check, so a failed copy cannot leave the pool's stream in the
    // shared place.
    std::swap(engine::Random::Shared(), random_);
    if (!copy) return nullptr;
    copy->SetName(name);
    copy->SetActive(false);
    // This may insert a new entry, but references into a std::map survive that, so the Group held
    // by Add or Take stays valid.
    auto& entry = objects[name];
    if (!entry.object.Get()) entry.object = group;
    entry.instances.emplace_back(copy);
    return copy;
}

// The returned object is still off and therefore still free: a second call before the caller
// switches it on returns the same one.
engine::Object* PoolBase::Take(const std::string& name, Group& group) {
    std::erase_if(group.instances, [](const engine::Handle<engine::Object>& h) { return !h.Get(); });
    for (auto& h : group.instances)
        if (auto* o = h.Get(); o && !o->activeSelf()) return o;
    return LoadObject(name, group.object.Get());
}

engine::Object* PoolBase::GetObject(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = objects.find(name);
    // A name without a group gives null; only an existing group grows.
    if (it == objects.end()) return nullptr;
    return Take(name, it->second);
}

const PoolBase::Instances* PoolBase::allObjectsWithName(const std::string& name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : &it->second.instances;
}

engine::Object* PoolBase::spawnAtPoint(const std::string& name, engine::Vec2 position) {
    return spawnAtPoint(GetObject(name), position);
}

engine::Object* PoolBase::spawnAtPoint(engine::Object* object, engine::Vec2 position) {
    if (!object) return nullptr;
    // Placed before it is switched on, so anything that runs on enabling sees the new position.
    object->SetPosition(position);
    object->SetActive(true);
    return object;
}

engine::Object* PoolBase::spawnAtPoint(const std::string& name, engine::Object* transform) {
    return spawnAtPoint(GetObject(name), transform);
}

engine::Object* PoolBase::spawnAtPoint(engine::Object* object, engine::Object* transform) {
    if (!object || !transform) return nullptr;
    object->SetPosition(transform->position());
    object->SetActive(true);
    StartRoutine(duplicatePosition(object, transform));
    return object;
}

engine::Routine PoolBase::duplicatePosition(engine::Handle<engine::Object> moving,
                                            engine::Handle<engine::Object> followed) {
    for (;;) {
        auto* m = moving.Get();
        auto* f = followed.Get();
        // An effect that is off may be handed out for another place, so the following has to end.
        if (!m || !m->activeSelf()) co_return;
        // The followed car can die and go: the effect stays where it was.
        if (!f || f->destroyed()) co_return;
        m->SetPosition(f->position());
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
