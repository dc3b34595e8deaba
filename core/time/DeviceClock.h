#pragma once
#include "engine/time/WallClock.h"

namespace grumbold {

/// The device's wall clock as the game reads it: the running world's clock
/// (`--clock` headless) at the current real time since start-up.
engine::DateTime DeviceNow();
double DeviceNowUnix();

}  // namespace grumbold
