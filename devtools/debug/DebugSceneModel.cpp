/*
 * Answers the config-cache screen in place of a real cache: an update request clears the
 * new-version flag at once, and its callback follows from a routine.
 */
#include "devtools/debug/DebugSceneModel.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

void DebugSceneModel::isUse(bool value) {
    _isUse = value;
    engine::Log::Info(std::string("used: ") + (value ? "True" : "False"));
}

void DebugSceneModel::UpdateNode(std::function<void(bool)> callback) {
    _hasNewVersion = false;
    RunAfterTime(0.3f, [callback = std::move(callback)] {
        if (callback) callback(false);
    });
}

void DebugSceneModel::RunAfterTime(float time, std::function<void()> action) {
    StartRoutine(RunAction(time, std::move(action)));
}

engine::Routine DebugSceneModel::RunAction(float time, std::function<void()> action) {
    const float step = static_cast<float>(world().time().fixedDeltaTime);
    // With time 0.05 and a step of 0.02 this waits three steps; zero or less waits none.
    while (time > 0) {
        co_await engine::NextFixedStep();
        time -= step;
    }
    if (action) action();
}
