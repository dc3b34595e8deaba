#pragma once

namespace grumbold {

/// The driving interface of a second-generation car controller, in slot
/// order. No controller of that generation exists; the interface stands
/// with its modules.
class NEWICarControlls {
public:
    virtual ~NEWICarControlls() = default;
    virtual void Accelerate(float direction) = 0;
    virtual void Rotate(float direction) = 0;
    virtual void Turbo(bool Use) = 0;
    virtual void Jump(bool Use) = 0;
    virtual void Fire() = 0;
};

}  // namespace grumbold
