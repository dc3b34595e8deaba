#pragma once
#include <functional>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace grumbold {

/// The second-generation power (turbo) module interface, in slot order.
/// The callback is told of every change of the turbo gauge.
class NEWIPowerModule {
public:
    virtual ~NEWIPowerModule() = default;
    virtual void Init(const std::vector<engine::Rigidbody*>& bodies, std::function<void()> callback) = 0;
    virtual void UpdateModuleValue(float coefficient) = 0;
    virtual void ChangeDifficult(int dif) = 0;
    virtual void UsePower(bool _isUse) = 0;
};

}  // namespace grumbold
