#pragma once

namespace grumbold {

/// The driving interface of a car controller, in the slot order the touch
/// controls and the rivals' AI rely on.
class ICarControlls {
public:
    virtual ~ICarControlls() = default;
    virtual void Accelerate(float direction) = 0;
    virtual void Rotate(float direction) = 0;
    virtual void Turbo(bool Use) = 0;
    virtual void Jump(bool Use) = 0;
    virtual void Fire() = 0;
};

}  // namespace grumbold
