#pragma once
#include <functional>

namespace grumbold {

/// The second-generation health module interface, in slot order: one
/// gauge, reported in percent of its maximum to the percentage action and
/// as a change to the callback.
class NEWIHealthModule {
public:
    virtual ~NEWIHealthModule() = default;
    virtual void Init(std::function<void(float)> percentage, std::function<void()> callback) = 0;
    virtual void UpdateModuleValue(float hpsetings) = 0;
    virtual void IncreaseHealth(float addhealth) = 0;
    virtual void ChangeHealth(float dmg) = 0;
};

}  // namespace grumbold
