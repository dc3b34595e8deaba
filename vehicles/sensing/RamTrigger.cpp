#include "vehicles/sensing/RamTrigger.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/cameras/CarFollow.h"
#include "vehicles/Car2DController.h"

namespace grumbold {

Car2DController* RamTrigger::Car() {
    if (!_car.Get()) {
        auto* own = gameObject().GetComponentInParent<Car2DController>();
        auto* race = RaceManager::instance();
        // In a race only the race's own car rams; outside one, the car it is on.
        if (!race || race->carController.Get() == own) _car = own;
    }
    return _car.Get();
}

void RamTrigger::OnCollisionEnter(const engine::Collision& collision) {
    Car2DController* car = Car();
    if (!car) return;
    const int seen = step++;
    if (seen % 2 == 0) car->onRamCollide(collision);
    if (collision.relativeVelocity.Length() > kShakeSpeed)
        if (auto* follow = CarFollow::instance()) follow->Shake();
}

}  // namespace grumbold
