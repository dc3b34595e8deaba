/*
 * Starts and stops routines by id for the demo cars, and gathers a car's wheels and bodies in one
 * walk over its circle colliders.
 */
#include "devtools/samples/testkit/DemoCar.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

engine::RoutineId DemoCar::Courotine(engine::Routine routine, bool start) {
    // Id 0 stands for no routine: the other overload ignores it, so this result can be passed back
    // unchecked.
    return start ? StartRoutine(std::move(routine)) : 0;
}

void DemoCar::Courotine(engine::RoutineId routine, bool start) {
    if (!start && routine) StopRoutine(routine);
}

DemoCarParts CollectDemoCarParts(engine::Object& car) {
    DemoCarParts parts;
    if (auto* own = car.GetComponent<engine::Rigidbody>()) parts.bodies.push_back(own);
    for (auto* circle : car.GetComponentsInChildren<engine::CircleCollider>(true)) {
        if (circle->isTrigger()) continue;
        auto* body = circle->gameObject().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        // Pushed together, so the same index in both wheel lists is the same wheel.
        parts.wheelTransforms.push_back(&circle->gameObject());
        parts.wheelBodies.push_back(body);
        parts.bodies.push_back(body);
    }
    return parts;
}
