#pragma once
#include "engine/scene/Component.h"

#include <functional>

namespace grumbold {

/// The second generation's refillable gauge (the first generation's is
/// Car2DModuleBase::Barrel): a component of the car object that drains at
/// UsageValue a second while in use and refills itself otherwise, and
/// tells `callback` after every change of its content, every frame while it
/// refills (also when full).
class Barrel : public engine::Component {
public:
    float MaxValue = 0;
    float UsageValue = 1;  ///< drained per second while in use
    bool Restore = false;
    float RestoreTime = 0;  ///< seconds from empty to full; 0 or less refills at once
    std::function<void()> callback;
    bool isUse = false;

    float Value() const { return _value; }
    /// Stores the content as given (no bounds), then tells the callback.
    void SetValue(float value);
    void Use(bool _use) { isUse = _use; }
    /// Takes an amount, within 0..MaxValue.
    void Use(float _using);
    /// Takes one frame's usage, within 0..MaxValue.
    void Use();
    /// Adds a percentage of the capacity, capped at MaxValue only: a
    /// negative content may stay negative.
    void Increase(float amount);
    /// Adds a count, within 0..MaxValue.
    void Increase(int count);

    /// One frame of the gauge: a drain while in use, else the refill.
    void Step(float frameTime);
    void Update() override;

private:
    void SetClamped(float value);
    float Top() const { return MaxValue > 0 ? MaxValue : 0; }

    float _value = 0;
};

}  // namespace grumbold
