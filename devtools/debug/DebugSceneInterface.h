#pragma once
#include <functional>
#include <string>

/// What the config-cache screen asks of its model, in this slot order.
class DebugSceneInterface {
public:
    virtual ~DebugSceneInterface() = default;
    virtual bool isUse() const = 0;
    virtual void isUse(bool value) = 0;
    virtual bool hasNewVersion() const = 0;
    virtual const std::string& currentVersion() const = 0;
    virtual void UpdateNode(std::function<void(bool)> callback) = 0;
};
