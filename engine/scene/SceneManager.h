#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int id = 0;
    std::string name;
};

/// Scenes by name. A scene is a builder function that creates its objects;
/// "in the build" means registered. Loads are requested at any time and done
/// at the end of the frame: a single load destroys every object not kept with
/// DontDestroyOnLoad, an additive load adds to what is there.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    using LoadedCallback = std::function<void(const Scene&, LoadSceneMode)>;
    static constexpr int kPersistentSceneId = -1;

    explicit SceneManager(World& world) : world_(world) {}

    void Register(const std::string& name, Builder builder);
    /// Takes a scene out of the build; false when it was not in it.
    bool Unregister(const std::string& name);
    bool IsInBuild(const std::string& name) const;
    std::vector<std::string> BuildList() const;

    /// Returns false (with a log line) when the scene is not in the build.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Destroys the objects of a loaded scene. Returns false when none is loaded by that name.
    bool UnloadScene(const std::string& name);
    /// Runs the requested loads now (the world calls it at the end of each frame).
    void ProcessPendingLoads();
    bool HasPendingLoads() const { return !pending_.empty(); }

    const Scene* GetActiveScene() const;
    const Scene* GetSceneByName(const std::string& name) const;
    const std::vector<Scene>& loadedScenes() const { return loaded_; }
    bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }

    int AddSceneLoaded(LoadedCallback cb);
    void RemoveSceneLoaded(int id);
    /// The scene new objects belong to: the one being built, else the active one.
    int CurrentSceneId() const;
    /// Grows with every load and unload.
    std::uint64_t changeCount() const { return changes_; }

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
    };
    void Load(const Pending& p);

    World& world_;
    std::map<std::string, Builder> registry_;
    std::vector<Pending> pending_;
    std::vector<Scene> loaded_;
    int activeId_ = 0;
    int buildingId_ = 0;
    int nextId_ = 1;
    std::map<int, LoadedCallback> loadedCallbacks_;
    int nextCallbackId_ = 1;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
