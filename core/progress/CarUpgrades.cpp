/*
 * Ties a car's upgrade fields to their record names and repairs the ram markers. RepairRams
 * changes the object in memory, and CheckUpdate follows it with a save through the
 * ProgressManager.
 */
#include "core/progress/CarUpgrades.h"

#include "core/progress/ProgressManager.h"

namespace progress {

const XML::Record<CarUpgrades>& CarUpgrades::Fields() {
    // Built once on the first call and shared afterwards. The names are separate strings, so
    // renaming a member does not rename its entry.
    static const XML::Record<CarUpgrades> table{"ProgressManager+CarUpgrades", {
        {"armorActLev", &CarUpgrades::armorActLev},
        {"engineActLev", &CarUpgrades::engineActLev},
        {"nitroActLev", &CarUpgrades::nitroActLev},
        {"activeWheel", &CarUpgrades::activeWheel},
        {"boughtWheels", &CarUpgrades::boughtWheels},
        {"activeAbsorber", &CarUpgrades::activeAbsorber},
        {"boughtAbsorbers", &CarUpgrades::boughtAbsorbers},
        {"activeWeapon", &CarUpgrades::activeWeapon},
        {"boughtWeapons", &CarUpgrades::boughtWeapons},
        {"activeColor", &CarUpgrades::activeColor},
        {"boughtColors", &CarUpgrades::boughtColors},
        {"activeDecal", &CarUpgrades::activeDecal},
        {"boughtDecals", &CarUpgrades::boughtDecals},
        {"activeRam", &CarUpgrades::activeRam},
        {"ramSkiner", &CarUpgrades::ramSkiner},
    }};
    return table;
}

bool CarUpgrades::RepairRams() {
    bool changed = false;
    for (int& ram : ramSkiner) {
        // Only 0 is changed: {0, -1, 2, -1} becomes {1, -1, 2, -1}, and a second run returns
        // false.
        if (ram == 0) {
            ram = 1;
            changed = true;
        }
    }
    return changed;
}

void CarUpgrades::CheckUpdate() {
    RepairRams();
    ProgressManager::instance().SaveField("p_cars");
}

}  // namespace progress
