#pragma once
// What one car has bought and fitted in the garage.
#include "core/xml/Record.h"

#include <vector>

namespace progress {

/// Levels are 0 = not upgraded, n = level n.
struct CarUpgrades {
    int armorActLev = 0;
    int engineActLev = 0;
    int nitroActLev = 0;
    int activeWheel = 0;
    int boughtWheels = 0;
    int activeAbsorber = 0;
    int boughtAbsorbers = 0;
    int activeWeapon = 0;
    int boughtWeapons = 0;
    int activeColor = 0;
    std::vector<bool> boughtColors{true, false, false, false, false, false, false, false};
    int activeDecal = -1;  ///< -1 = none
    std::vector<bool> boughtDecals{false, false, false, false};
    int activeRam = 0;
    std::vector<int> ramSkiner{-1, -1, -1, -1};  ///< above 0: that ram is fitted

    /// Old saves marked a fitted ram with 0; it reads as 1. Saves the car
    /// array, changed or not.
    void CheckUpdate();
    /// The same repair without the save; true when something changed.
    bool RepairRams();

    static const XML::Record<CarUpgrades>& Fields();
};

}  // namespace progress
