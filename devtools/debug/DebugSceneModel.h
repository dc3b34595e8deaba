#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "devtools/debug/DebugSceneInterface.h"

#include <functional>
#include <string>

/// The config-cache screen's stand-in model: it answers that the cache is in
/// use, logs what it is told, and answers an update with false 0.3 s
/// (counted in physics steps) later. Its scene object is the screen: the back
/// button destroys it.
class DebugSceneModel : public engine::Component, public DebugSceneInterface {
public:
    bool isUse() const override { return true; }
    void isUse(bool value) override;
    bool hasNewVersion() const override { return _hasNewVersion; }
    const std::string& currentVersion() const override { return _currentVersion; }
    void UpdateNode(std::function<void(bool)> callback) override;

    void RunAfterTime(float time, std::function<void()> action);
    /// Waits, physics step by physics step, until `time` has run out, then runs the action.
    engine::Routine RunAction(float time, std::function<void()> action);

private:
    bool _isUse = true;
    bool _hasNewVersion = true;
    std::string _currentVersion = "11.02.15";
};
