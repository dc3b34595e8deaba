/*
 * Asks the current world's clock for the time, or a default `WallClock` at zero elapsed time when
 * no world is running.
 */
#include "core/time/DeviceClock.h"

#include "engine/scene/World.h"

namespace grumbold {

double DeviceNowUnix() {
    if (auto* world = engine::World::Current()) return world->clock().NowUnix(world->time().realtimeSinceStartup);
    return engine::WallClock{}.NowUnix(0);
}

engine::DateTime DeviceNow() { return engine::DateTime::FromUnixSeconds(DeviceNowUnix()); }

}  // namespace grumbold
