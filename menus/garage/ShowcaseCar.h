#pragma once
// A player car on show in a menu: built from its template "Car_Player_<n>"
// with its own springs and masses, its wheels braked, its controls and
// engine sound off. The screen dresses it and draws it (CarPreviewImage).
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {
class World;
}
namespace grumbold {
class Car2DController;
}

namespace ShowcaseCar {

/// The car at `at` in the world, or none (logged) when its template or its
/// start values are missing or the template is not a car.
grumbold::Car2DController* Spawn(engine::World& world, int car, engine::Vec2 at);

/// How far below the car's origin its lowest wheel reaches (0 or less).
float WheelBottom(grumbold::Car2DController& car);

/// Runs while the car lives: a car that does not shake is put to sleep once
/// it has settled, so that it stands still and is drawn the same from frame
/// to frame (left awake, its resting springs keep it trembling by a hair,
/// and a window draws it again every frame). Shaking again wakes it.
engine::Routine RestWhenSettled(engine::Handle<grumbold::Car2DController> car);

}  // namespace ShowcaseCar
