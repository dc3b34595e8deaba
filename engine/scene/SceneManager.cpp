/*
 * Keeps scene builders by name, queues the loads asked for and carries them out one at a time.
 * LoadScene only checks the name and queues it; ProcessPendingLoads hands each request to Load,
 * which clears the old scenes for a single load, gives the new one an id and runs its builder
 * inside a world build. UnloadScene does not use the queue and destroys at once.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { registry_[name] = std::move(builder); }

bool SceneManager::Unregister(const std::string& name) { return registry_.erase(name) > 0; }

bool SceneManager::IsInBuild(const std::string& name) const { return registry_.count(name) > 0; }

std::vector<std::string> SceneManager::BuildList() const {
    std::vector<std::string> names;
    for (auto& [n, b] : registry_) names.push_back(n);
    return names;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsInBuild(name)) {
        Log::Error("scene \"" + name + "\" is not in the build");
        return false;
    }
    Trace::Emit("scene", name + (mode == LoadSceneMode::Single ? " single" : " additive"));
    pending_.push_back({name, mode});
    return true;
}

void SceneManager::ProcessPendingLoads() {
    while (!pending_.empty()) {
        // The request is copied and taken off the queue before it runs, since a builder or
        // callback may call LoadScene and grow pending_. Such a load is done in this same loop.
        Pending p = pending_.front();
        pending_.erase(pending_.begin());
        Load(p);
    }
}

void SceneManager::Load(const Pending& p) {
    ++changes_;
    if (p.mode == LoadSceneMode::Single) {
        std::vector<Handle<Object>> doomed;
        for (Object* o : world_.AllObjects())
            if (!o->parent() && !o->persistent()) doomed.emplace_back(o);
        // Objects already waiting for destruction go too.
        for (auto& o : world_.objects_)
            if (o && !o->parent() && o->destroyed() && !o->persistent()) doomed.emplace_back(o.get());
        for (auto& h : doomed)
            if (Object* o = h.Get()) world_.DestroyImmediate(o);
        loaded_.clear();
        // The new scene's physics steps fall on its frames as in a new
        // world: the share of a step the earlier scenes left unspent would
        // shift every step of this one against its frames, so that the same
        // race ran differently after each earlier one.
        world_.accumulator_ = 0;
        world_.time_.fixedAlpha = 0;
        for (auto& s : world_.subsystems_) s->OnScenesCleared(world_);
    }
    Scene scene{nextId_++, p.name};
    loaded_.push_back(scene);
    // An additive load becomes active only when no scene is; ids start at 1, so 0 stands for none.
    if (p.mode == LoadSceneMode::Single || activeId_ == 0 || !GetActiveScene()) activeId_ = scene.id;
    int previousBuilding = buildingId_;
    buildingId_ = scene.id;
    world_.BeginBuild();
    registry_[p.name](world_);
    // buildingId_ is still set while the Awakes run here, so what they create belongs to the new
    // scene too.
    world_.EndBuild();
    buildingId_ = previousBuilding;
    // A copy, so that a callback may add or remove callbacks during the pass; the change counts
    // from the next load.
    auto callbacks = loadedCallbacks_;
    for (auto& [id, cb] : callbacks) cb(scene, p.mode);
}

bool SceneManager::UnloadScene(const std::string& name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Scene& s) { return s.name == name; });
    if (it == loaded_.end()) return false;
    int id = it->id;
    loaded_.erase(it);
    ++changes_;
    std::vector<Handle<Object>> doomed;
    // Objects given the persistent id by DontDestroyOnLoad do not match and stay; children go with
    // their root whatever id they carry.
    for (Object* o : world_.AllObjects())
        if (!o->parent() && o->sceneId() == id) doomed.emplace_back(o);
    for (auto& h : doomed)
        if (Object* o = h.Get()) world_.DestroyImmediate(o);
    if (activeId_ == id) activeId_ = loaded_.empty() ? 0 : loaded_.front().id;
    return true;
}

// The pointer leads into loaded_ and holds only until the next load or unload.
const Scene* SceneManager::GetActiveScene() const {
    for (auto& s : loaded_)
        if (s.id == activeId_) return &s;
    return nullptr;
}

const Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s.name == name) return &s;
    return nullptr;
}

int SceneManager::AddSceneLoaded(LoadedCallback cb) {
    int id = nextCallbackId_++;
    loadedCallbacks_[id] = std::move(cb);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { loadedCallbacks_.erase(id); }

int SceneManager::CurrentSceneId() const { return buildingId_ != 0 ? buildingId_ : activeId_; }

}  // namespace engine
