#pragma once
#include <vector>

namespace engine {
class Rigidbody;
}

namespace grumbold {

/// The second-generation engine module interface, in slot order.
class NEWIEngineModule {
public:
    virtual ~NEWIEngineModule() = default;
    virtual void Init(const std::vector<engine::Rigidbody*>& wheels) = 0;
    virtual void UpdateModuleValue(float coefficient) = 0;
    virtual void ChangeDifficult(int dif) = 0;
    virtual void Break(bool onoff) = 0;
    virtual void Move(float direction) = 0;
};

}  // namespace grumbold
