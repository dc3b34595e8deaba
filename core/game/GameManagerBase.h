#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <string>

/// The base of the application managers: the one road to another scene,
/// through the transit scene when the caller asks for it.
class GameManagerBase : public engine::Component {
public:
    const std::string& nextScene() const { return nextScene_; }
    void nextScene(std::string name) { nextScene_ = std::move(name); }
    /// The transit scene; empty (no transit scene) until the manager starts.
    const std::string& preloaderSceneName() const { return preloaderSceneName_; }
    void preloaderSceneName(std::string name) { preloaderSceneName_ = std::move(name); }

    virtual void InitAll() {}
    /// Loads a scene in place of the open ones, through the transit scene when
    /// showTransit is set and the transit scene exists. A name not in the
    /// build is logged and nothing changes. Asked again while the transit
    /// scene is on its way or showing, it only changes where the hop leads;
    /// asked for a direct load then, the hop is called off: each request is
    /// loaded once, the last one wins.
    virtual void LoadLevel(const std::string& name, bool showTransit);
    /// From an accepted LoadLevel until a scene other than the transit scene
    /// has loaded and run its first frame: the screen the player sees is
    /// being left (or the next one not yet shown), and what a key would do
    /// there (go back, close, quit) no longer applies.
    bool sceneChangePending() const;
    /// In a window a key knows when it was pressed (`stamp`, on the
    /// platform's clock): one pressed before the screen the player now has
    /// was on the display, however late it is read, was meant for the one
    /// before. False for a key without a stamp (headless, where
    /// sceneChangePending's first frame stands for it).
    bool PressedBeforeShown(double stamp) const;
    /// After every scene load: the transit scene leads on to nextScene one
    /// second (scaled) later. Where several managers live (the example
    /// shell and the game's), only the one that last took the player to the
    /// transit scene leads on from it.
    virtual void OnSceneLoaded(int buildIndex);
    engine::Routine LoadNextLevel();

    /// true: time scale 0, returns false; false: time scale 1, returns true.
    bool TogglePause(bool pause);
    /// Stops time when it runs (returns true), else restarts it (returns false).
    bool TogglePause();

    void Awake() override;
    void OnDestroy() override;

private:
    void SceneArrived(const engine::Scene& scene, engine::LoadSceneMode mode);
    void CallOffHop();

    std::string nextScene_;
    std::string preloaderSceneName_;
    int sceneLoadedSubscription_ = 0;
    bool changePending_ = false;
    /// The frame at whose end the last scene other than the transit arrived.
    std::int64_t arrivedFrame_ = -2;
    /// The transit scene is asked for or showing, and its hop not yet over.
    bool transitOnItsWay_ = false;
    engine::RoutineId hop_ = 0;
    static inline engine::Handle<GameManagerBase> transitOwner_;
};
