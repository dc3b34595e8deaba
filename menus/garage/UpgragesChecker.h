#pragma once
#include "core/data/ShopData.h"
#include "core/progress/CarUpgrades.h"

/// Whether the coins buy anything for a car: the next level of one of its
/// six families, or a ram it does not have yet. Decals do not count. The
/// menus show their upgrade badges by it.
class UpgragesChecker {
public:
    /// carNum -1: any of the five cars, 0..4: that car. Without
    /// ignoreUnBounghtCar only owned cars count.
    static bool IsAnyUpgradeAvailable(int carNum, bool ignoreUnBounghtCar);
    /// The rule for one car's prices and record, ownership aside.
    static bool IsAnyUpgradeAvailable(const SerializableClasses::ShopData& prices, const progress::CarUpgrades& car,
                                      int coins);
};
