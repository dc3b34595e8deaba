/*
 * Brings the cars' upgrade records up to what each car comes with. UpdateSettings runs
 * ApplyDefaults on every record in the progress store, copies the result and saves. Running it
 * again changes nothing more, which is why each refresh can call it.
 */
#include "menus/garage/CarsDefaultUpgrades.h"

#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <algorithm>

engine::Handle<CarsDefaultUpgrades> CarsDefaultUpgrades::_instance;

// Tries the remembered instance, then one in the current world, then makes one. Returns null only
// without a current world.
CarsDefaultUpgrades* CarsDefaultUpgrades::instance() {
    if (auto* live = _instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* found = world->FindObjectOfType<CarsDefaultUpgrades>(true);
    if (!found) found = world->CreateObject(kObjectName)->AddComponent<CarsDefaultUpgrades>();
    _instance = found;
    return found;
}

void CarsDefaultUpgrades::OnDestroy() {
    // Leaves the handle alone if it already points to another instance.
    if (_instance.Get() == this) _instance.Reset();
}

namespace {

// Raises only: with a minimum of 2, level 1 becomes 2 and level 4 stays.
void AtLeast(int& field, int value) { field = std::max(field, value); }

void SetDecal3(progress::CarUpgrades& car) {
    if (car.boughtDecals.size() > 3) car.boughtDecals[3] = true;
}

}  // namespace

void CarsDefaultUpgrades::ApplyDefaults(int index, progress::CarUpgrades& car) {
    if (index < 0 || index > 4) return;
    // Applies to car 0 too, which gets nothing else.
    car.activeColor = -1;
    switch (index) {
        case 1:
            SetDecal3(car);
            car.activeDecal = 3;
            for (int* f : {&car.boughtWeapons, &car.boughtWheels, &car.boughtAbsorbers}) AtLeast(*f, 2);
            break;
        case 2:
        case 3:
            SetDecal3(car);
            car.activeDecal = 3;
            // Set outright, not as a minimum, unlike cars 1 and 4.
            for (int* f : {&car.boughtAbsorbers, &car.boughtWeapons, &car.boughtWheels, &car.engineActLev,
                           &car.nitroActLev, &car.armorActLev})
                *f = 5;
            for (std::size_t i = 0; i < car.ramSkiner.size() && i < 4; ++i) car.ramSkiner[i] = 1;
            break;
        case 4:
            SetDecal3(car);
            AtLeast(car.activeDecal, 3);
            for (int* f : {&car.boughtWeapons, &car.boughtWheels, &car.boughtAbsorbers, &car.engineActLev,
                           &car.nitroActLev, &car.armorActLev})
                AtLeast(*f, 4);
            AtLeast(car.activeWheel, 4);
            break;
        default: break;
    }
}

void CarsDefaultUpgrades::UpdateSettings() {
    auto& progress = ProgressManager::instance();
    auto& cars = progress.cars();
    // Edits the store's records in place, so the copy and the save must follow.
    for (std::size_t i = 0; i < cars.size(); ++i) ApplyDefaults(static_cast<int>(i), cars[i]);
    CarUpgrades = cars;
    ProgressManager::Save(ProgressManager::SaveType::CarUpgrades);
}
