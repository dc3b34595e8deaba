#pragma once
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

#include <cstdint>

namespace engine {

/// The answer of a single-instance lookup ("the scene's race manager"),
/// remembered in the current world: a hit while it lives, a miss until a
/// component of type T is added or switched on, or a scene is loaded or
/// unloaded. Keep one per lookup, as a static of the type it finds.
template <class T>
class InstanceCache {
public:
    /// The remembered answer, or `find(world)`'s when it may have changed.
    template <class Find>
    T* Get(Find&& find) {
        World* world = World::Current();
        if (!world) return nullptr;
        const bool sameWorld = asked_ && worldId_ == world->id();
        if (T* live = hit_.Get(); live && sameWorld) return live;
        const std::uint64_t stamp = world->LookupStamp<T>();
        if (sameWorld && !hadHit_ && stamp == stamp_) return nullptr;
        T* found = find(*world);
        Remember(*world, found);
        return found;
    }
    /// The lookup found (or made) `found` itself.
    void Remember(World& world, T* found) {
        hit_ = found;
        hadHit_ = found != nullptr;
        asked_ = true;
        worldId_ = world.id();
        stamp_ = world.LookupStamp<T>();
    }
    /// Asks again next time.
    void Forget() { *this = InstanceCache(); }

private:
    Handle<T> hit_;
    bool hadHit_ = false;  // a hit that has since died says nothing about a miss
    bool asked_ = false;
    std::uint64_t worldId_ = 0;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
