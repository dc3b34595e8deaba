/*
 * Answers whether the coins cover some next level or unowned ram. The form taking a car number
 * loads that car's prices and passes them, with the stored record and coins, to the form that
 * holds the rule.
 */
#include "menus/garage/UpgragesChecker.h"

#include "core/config/Config.h"
#include "core/progress/ProgressManager.h"
#include "menus/garage/UpgradeFamily.h"

#include <string>

bool UpgragesChecker::IsAnyUpgradeAvailable(const SerializableClasses::ShopData& prices,
                                            const progress::CarUpgrades& car, int coins) {
    for (auto family : garage::kFamilies)
        if (garage::Affordable(prices, car, family, coins)) return true;
    // Four rams at most are looked at, fewer if the price list is shorter; a ram beyond the end of
    // ramSkiner counts as not owned.
    for (std::size_t i = 0; i < prices.Ram1.size() && i < 4; ++i) {
        const bool owned = i < car.ramSkiner.size() && car.ramSkiner[i] == 1;
        if (!owned && prices.Ram1[i] <= coins) return true;
    }
    return false;
}

bool UpgragesChecker::IsAnyUpgradeAvailable(int carNum, bool ignoreUnBounghtCar) {
    auto& progress = ProgressManager::instance();
    const int coins = progress.game().currency;
    const auto& owned = progress.game().boughtCars;
    auto& cars = progress.cars();
    auto examine = [&](int car) {
        if (car < 0 || car >= static_cast<int>(cars.size())) return false;
        // A car beyond the end of the owned list counts as not bought.
        const bool isOwned = static_cast<std::size_t>(car) < owned.size() && owned[car];
        if (!isOwned && !ignoreUnBounghtCar) return false;
        const auto prices = Config::Load<SerializableClasses::ShopData>("ShopPricesCar" + std::to_string(car));
        return IsAnyUpgradeAvailable(prices, cars[car], coins);
    };
    if (carNum >= 0) return examine(carNum);
    // Stops at the first car that qualifies, so later cars' prices are not loaded.
    for (int car = 0; car < progress::Game::kCarCount; ++car)
        if (examine(car)) return true;
    return false;
}
