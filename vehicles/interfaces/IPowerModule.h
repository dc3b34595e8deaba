#pragma once
#include <vector>

namespace engine {
class Rigidbody;
}

namespace grumbold {

/// The power (turbo) module interface, in slot order.
class IPowerModule {
public:
    virtual ~IPowerModule() = default;
    virtual void Init(const std::vector<engine::Rigidbody*>& bodyes) = 0;
    virtual void UpdateModuleValue(float coefficient) = 0;
    virtual void ChangeDifficult(int dif) = 0;
    virtual void UsePower(bool _isUse) = 0;
};

}  // namespace grumbold
