/*
 * Pure contract for a suspension that works on one body and its wheels; the virtual destructor
 * lets an implementation be deleted through a pointer to this type.
 */
#pragma once
#include <vector>

namespace engine {
class Rigidbody;
}

namespace grumbold {

/// The second-generation suspension module interface, in slot order.
class NEWISuspensionModule {
public:
    virtual ~NEWISuspensionModule() = default;
    virtual void Init(engine::Rigidbody* body, const std::vector<engine::Rigidbody*>& wheels) = 0;
    virtual void UpdateSettings() = 0;
    virtual void SetFrictionCoeficient(float friction, float bounciness) = 0;
    virtual void ChangeDifficult(int dif) = 0;
    virtual void Rotate(float direction) = 0;
};

}  // namespace grumbold
