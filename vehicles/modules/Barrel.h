#pragma once
#include "vehicles/Multicast.h"
#include "vehicles/modules/Car2DModuleBase.h"

namespace grumbold {

/// The refillable resource gauge behind the turbo and the rockets.
struct Car2DModuleBase::Barrel {
    bool isUse = false;       ///< drawn on this frame and every following one
    float MaxValue = 0;
    float Value = 0;          ///< within [0, MaxValue] except after a negative Increase
    float UsageValue = 1;     ///< taken per draw (per frame while isUse)
    bool Restore = false;     ///< refills by itself while not drawn
    float RestoreTime = 0;    ///< seconds from empty to full; 0 or less refills at once
    Multicast<> OnValueChangedEvent;  ///< after a draw or an increase

    Barrel() = default;
    Barrel(const Barrel&) = delete;
    Barrel& operator=(const Barrel&) = delete;
    ~Barrel();

    /// Begins the per-frame gauge routine on the runner. A gauge runs one
    /// routine at most: starting it again while it runs changes nothing.
    void Start();
    bool Running() const { return routine_.Running(); }
    void Use(bool flag) { isUse = flag; }
    /// One draw of UsageValue, then the change event.
    void Use();
    /// Adds Cost percent of the capacity (capped at MaxValue), then the change event.
    void Increase(float Cost);
    /// Value / MaxValue, 0 for a gauge without capacity.
    float Fraction() const;
    /// One frame of the gauge routine: a draw while in use, else the refill.
    void Step(float frameTime);

private:
    engine::Routine Run();
    RunnerRoutine routine_;
};

}  // namespace grumbold
