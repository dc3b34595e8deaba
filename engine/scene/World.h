#pragma once
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentTypeIndex.h"
#include "engine/scene/FrameCallLists.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// Everything that lives in one running game: objects and their components,
/// scenes, templates, clocks, routines and the engine's subsystems.
/// Constructing a World makes it the current one (World::Current()) until it
/// is destroyed; the game's static lookups go through it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // -- objects --
    /// A new, active root object in the active scene (or in the scene being built).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    /// Deferred: the object and its children go at the end of the frame.
    void Destroy(Object* object);
    /// Deferred: the component goes at the end of the frame.
    void Destroy(Component* component);
    /// Now (scene unloads, tests). Not to be called from the object's own callbacks.
    void DestroyImmediate(Object* object);
    /// Keeps the object's root across single scene loads.
    void DontDestroyOnLoad(Object* object);

    /// Every live object (roots and children), in creation order.
    std::vector<Object*> AllObjects() const;
    /// Active objects only, like the game's "find" lookups.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    /// Cost in proportion to the components that are a T, not to every component.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : types_.Of<T>(components_))
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) return AsType<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    /// The same into `out` (emptied first), for a caller that keeps its storage.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : types_.Of<T>(components_))
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) out.push_back(AsType<T>(c));
    }
    /// The component as a T, or null: dynamic_cast's answer, at the cost of a
    /// look in the index for the components that are not a T.
    template <class T>
    T* As(Component* c) const {
        return c && types_.Is<T>(c, components_) ? AsType<T>(c) : nullptr;
    }
    /// Grows whenever a T is added or switched on, or a scene is loaded or
    /// unloaded: an answer of a lookup of T holds while this stays the same.
    template <class T>
    std::uint64_t LookupStamp() const {
        return types_.Stamp<T>(components_) + scenes_.changeCount();
    }
    /// Grows whenever any object's pose, scale, parent or layer is set: while
    /// it stays the same, nothing has moved.
    std::uint64_t placementVersion() const { return placementVersion_; }
    /// Grows whenever an object is given another parent: while it stays the
    /// same, what lies below each object is what it was (bar objects made or
    /// destroyed since).
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    /// From the first call on, the world lists the objects whose pose,
    /// scale, parent or layer is set (each once) until they are taken, so
    /// that a watcher can look at what moved rather than at everything.
    void WatchMoves() { watchMoves_ = true; }
    bool watchingMoves() const { return watchMoves_; }
    /// The objects listed since the last take (live ones; null where one was
    /// freed), into `out`; the list starts again empty.
    void TakeMovedObjects(std::vector<Object*>& out);
    /// Tells this world from any other, even one made later at the same address.
    std::uint64_t id() const { return id_; }
    /// The world is being torn down: what its objects do as they go (giving
    /// back a subscription, say) must not make services anew.
    bool closing() const { return closing_; }

    // -- building --
    /// While a build is open, new components wait for its end to Awake, so a
    /// template's components can find each other in Awake.
    void BeginBuild();
    void EndBuild();

    // -- the frame --
    /// Runs one frame of the given real length.
    void RunFrame(double unscaledDelta);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    WallClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }

    /// The screen (window or offscreen surface) in pixels.
    struct Screen {
        int width = 1280;
        int height = 720;
        /// The game asks the screen never to dim while it runs.
        bool neverSleep = false;
    };
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    bool applicationPaused() const { return paused_; }

    /// Asks the run to end after this frame (the application's quit); a
    /// non-zero code becomes the process's exit code.
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    /// The platform's word that the last frame run has reached the screen,
    /// at `stamp` seconds of its own clock (the one it stamps input with).
    void FramePresented(double stamp);
    /// When the active scene's first frame reached the screen, on the
    /// platform's clock; infinity until it has (and headless, where no frame
    /// is presented), so that every stamped key counts as pressed before.
    double activeSceneShownStamp() const;

    // -- subsystems --
    template <class T, class... Args>
    T* AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        subsystemIndex_[std::type_index(typeid(T))] = raw;
        subsystems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSubsystem() const {
        auto it = subsystemIndex_.find(std::type_index(typeid(T)));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Runs a callback on every enabled, active component (in creation order).
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    /// The components a frame callback would visit, in the order it visits
    /// them: those switched on that may override it.
    std::vector<Component*> FrameCallMembers(FrameCall call);

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    void RegisterComponent(Component* c);
    void AwakeAndEnable(Component* c);
    void OnObjectActivated(Object* o);
    void OnObjectDeactivated(Object* o);
    void DisableComponent(Component* c);
    void RunStarts();
    void CallOnComponents(FrameCall call, void (Component::*fn)());
    /// The object's activeInHierarchy changed: its components join or leave the frame calls.
    void FrameCallsFollow(Object* o);
    void FlushDestroys();
    void FreeObject(Object* o);
    void DestroyComponentNow(Component* c);
    void Compact();

    template <class T>
    static T* AsType(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }

    // Read by the painting threads' log lines as well as the main thread.
    static std::atomic<World*> s_current;
    std::uint64_t id_ = 0;
    bool closing_ = false;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr where one died
    mutable ComponentTypeIndex types_;
    FrameCallLists frameCalls_;
    std::vector<Handle<Component>> pendingStart_;  // handles: one may die before its start
    std::vector<Component*> pendingAwake_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    int buildDepth_ = 0;
    std::size_t deadComponents_ = 0;  // null slots in components_, closed once they add up
    std::size_t deadObjects_ = 0;     // null slots in objects_
    std::uint64_t placementVersion_ = 1;  // grows when any object's pose, scale, parent or layer is set
    std::uint64_t hierarchyVersion_ = 0;  // grows when any object's parent is set
    bool watchMoves_ = false;
    std::vector<Object*> moved_;  // while watched: objects placed since the last take
    void NoteMoved(Object* o);

    Time time_;
    double accumulator_ = 0;
    WallClock clock_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    Templates templates_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
    Screen screen_;
    bool paused_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int frameSceneId_ = 0;  // the active scene while the last frame ran (loads come at its end)
    int shownSceneId_ = 0;  // the last scene a presented frame showed
    double shownStamp_ = 0;
};

}  // namespace engine
