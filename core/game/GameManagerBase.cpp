#include "core/game/GameManagerBase.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "services/analytics/FirebaseController.h"

void GameManagerBase::Awake() {
    sceneLoadedSubscription_ = world().scenes().AddSceneLoaded([this](const engine::Scene& scene, engine::LoadSceneMode) {
        OnSceneLoaded(scene.id);
    });
}

void GameManagerBase::OnDestroy() { world().scenes().RemoveSceneLoaded(sceneLoadedSubscription_); }

void GameManagerBase::LoadLevel(const std::string& name, bool showTransit) {
    if (auto* sink = FirebaseController::Instance()) sink->LogEvent("Scene", name, "1");
    auto& scenes = world().scenes();
    if (!scenes.IsInBuild(name)) {
        engine::Log::Error(name + " scene doesn't exists!");
        return;
    }
    nextScene_ = name;
    if (!preloaderSceneName_.empty()) {
        if (!scenes.IsInBuild(preloaderSceneName_)) {
            engine::Log::Error(preloaderSceneName_ + " scene doesn't exists!");
            scenes.LoadScene(name);
        } else {
            if (showTransit) transitOwner_ = this;
            scenes.LoadScene(showTransit ? preloaderSceneName_ : name);
        }
    } else {
        scenes.LoadScene(name);
    }
}

void GameManagerBase::OnSceneLoaded(int) {
    if (preloaderSceneName_.empty()) return;
    const engine::Scene* active = world().scenes().GetActiveScene();
    if (!active || active->name != preloaderSceneName_) return;
    if (auto* owner = transitOwner_.Get(); owner && owner != this) return;
    StartRoutine(LoadNextLevel());
}

engine::Routine GameManagerBase::LoadNextLevel() {
    // The transit scene never stands still: a hop from a paused race must not hang.
    if (world().time().timeScale == 0) TogglePause(false);
    co_await engine::WaitSeconds(1.0);
    // Read when the wait ends: a request made meanwhile changes the target.
    auto& scenes = world().scenes();
    if (nextScene_.empty() || !scenes.IsInBuild(nextScene_)) {
        engine::Log::Error((nextScene_.empty() ? std::string("(none)") : nextScene_) +
                           " scene doesn't exists! Going to Locations");
        if (scenes.IsInBuild("Locations")) scenes.LoadScene("Locations");
        else engine::Log::Error("Locations scene doesn't exists!");
        co_return;
    }
    scenes.LoadScene(nextScene_);
}

bool GameManagerBase::TogglePause(bool pause) {
    world().time().timeScale = pause ? 0 : 1;
    return !pause;
}

bool GameManagerBase::TogglePause() {
    if (world().time().timeScale != 0) {
        world().time().timeScale = 0;
        return true;
    }
    world().time().timeScale = 1;
    return false;
}
