/*
 * Changes a gauge's content by use, refill or pickup, with every path ending in SetValue so that
 * the callback hears of it. Update feeds Step the frame time, and use takes precedence over
 * refilling.
 */
#include "vehicles/gen2/Barrel.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace grumbold {

void Barrel::SetValue(float value) {
    _value = value;
    if (callback) callback();
}

void Barrel::SetClamped(float value) { SetValue(std::clamp(value, 0.0f, Top())); }

void Barrel::Use(float _using) { SetClamped(_value - _using); }

void Barrel::Use() { SetClamped(_value - static_cast<float>(world().time().deltaTime) * UsageValue); }

// The amount is a percentage: with MaxValue 50, an amount of 20 adds 10.
void Barrel::Increase(float amount) { SetValue(std::min(_value + MaxValue / 100.0f * amount, MaxValue)); }

void Barrel::Increase(int count) { SetClamped(_value + static_cast<float>(count)); }

void Barrel::Step(float frameTime) {
    if (isUse) {
        SetClamped(_value - frameTime * UsageValue);
        return;
    }
    if (!Restore) return;
    // Handled apart because the rate below divides by RestoreTime.
    if (RestoreTime <= 0) {
        SetClamped(Top());
        return;
    }
    SetClamped(_value + MaxValue / RestoreTime * frameTime);
}

void Barrel::Update() { Step(static_cast<float>(world().time().deltaTime)); }

}  // namespace grumbold
