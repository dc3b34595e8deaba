#include "core/game/GameManagerBase.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "services/analytics/FirebaseController.h"

void GameManagerBase::Awake() {
    sceneLoadedSubscription_ =
        world().scenes().AddSceneLoaded([this](const engine::Scene& scene, engine::LoadSceneMode mode) {
            SceneArrived(scene, mode);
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
    changePending_ = true;
    if (!preloaderSceneName_.empty() && scenes.IsInBuild(preloaderSceneName_) && showTransit) {
        transitOwner_ = this;
        // The hop on its way reads nextScene_ when its second is up.
        if (transitOnItsWay_) return;
        transitOnItsWay_ = true;
        scenes.LoadScene(preloaderSceneName_);
        return;
    }
    if (!preloaderSceneName_.empty() && !scenes.IsInBuild(preloaderSceneName_))
        engine::Log::Error(preloaderSceneName_ + " scene doesn't exists!");
    // A hop on its way would load its target a second time after this one.
    CallOffHop();
    scenes.LoadScene(name);
}

void GameManagerBase::SceneArrived(const engine::Scene& scene, engine::LoadSceneMode mode) {
    if (mode != engine::LoadSceneMode::Single) return;
    if (!preloaderSceneName_.empty() && scene.name == preloaderSceneName_) {
        // Reached by any road, the transit scene leads on; only its owner's.
        auto* owner = transitOwner_.Get();
        transitOnItsWay_ = !owner || owner == this;
        changePending_ = changePending_ || transitOnItsWay_;
        return;
    }
    CallOffHop();
    changePending_ = false;
    arrivedFrame_ = world().time().frameCount;
}

bool GameManagerBase::sceneChangePending() const {
    // A key read in the new scene's first frame was pressed over the old one.
    return changePending_ || world().time().frameCount <= arrivedFrame_ + 1;
}

bool GameManagerBase::PressedBeforeShown(double stamp) const {
    return stamp >= 0 && stamp <= world().activeSceneShownStamp();
}

void GameManagerBase::CallOffHop() {
    if (hop_ != 0) StopRoutine(hop_);
    hop_ = 0;
    transitOnItsWay_ = false;
}

void GameManagerBase::OnSceneLoaded(int) {
    if (preloaderSceneName_.empty()) return;
    const engine::Scene* active = world().scenes().GetActiveScene();
    if (!active || active->name != preloaderSceneName_) return;
    if (auto* owner = transitOwner_.Get(); owner && owner != this) return;
    // One hop at a time: a transit scene loaded again starts its second anew.
    if (hop_ != 0) StopRoutine(hop_);
    hop_ = StartRoutine(LoadNextLevel());
}

engine::Routine GameManagerBase::LoadNextLevel() {
    // The transit scene never stands still: a hop from a paused race must not hang.
    if (world().time().timeScale == 0) TogglePause(false);
    co_await engine::WaitSeconds(1.0);
    // Read when the wait ends: a request made meanwhile changes the target.
    auto& scenes = world().scenes();
    // From here a request goes through a transit scene of its own.
    transitOnItsWay_ = false;
    hop_ = 0;
    if (nextScene_.empty() || !scenes.IsInBuild(nextScene_)) {
        engine::Log::Error((nextScene_.empty() ? std::string("(none)") : nextScene_) +
                           " scene doesn't exists! Going to Locations");
        if (scenes.IsInBuild("Locations")) scenes.LoadScene("Locations");
        else {
            engine::Log::Error("Locations scene doesn't exists!");
            changePending_ = false;
        }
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
