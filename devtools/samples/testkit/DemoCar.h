#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "vehicles/interfaces/ICarControlls.h"

#include <vector>

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

/// What the two demo cars share: the driving interface, and routines
/// started on the car and stopped again by their id.
class DemoCar : public engine::Component, public grumbold::ICarControlls {
public:
    engine::RoutineId Courotine(engine::Routine routine, bool start);
    void Courotine(engine::RoutineId routine, bool start);
};

/// The wheels and bodies of a demo car: non-trigger circle colliders on the
/// car or below it whose object carries its own body, and the car's body first.
struct DemoCarParts {
    std::vector<engine::Object*> wheelTransforms;
    std::vector<engine::Rigidbody*> wheelBodies;
    std::vector<engine::Rigidbody*> bodies;
};
DemoCarParts CollectDemoCarParts(engine::Object& car);
