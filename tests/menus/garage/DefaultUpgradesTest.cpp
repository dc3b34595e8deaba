// What each car comes with, raised over any record, and whether the coins
// buy anything for a car or for any car the player owns.
#include "core/config/Config.h"
#include "menus/garage/CarsDefaultUpgrades.h"
#include "menus/garage/UpgradeFamily.h"
#include "menus/garage/UpgragesChecker.h"
#include "tests/menus/garage/GarageFixture.h"

namespace menus_test {
namespace {

using Car = ProgressManager::CarUpgrades;

// Checks the parts each car comes with and the question whether a sum of coins buys anything more.
// The defaults are applied either to the profile's cars, through the CarsDefaultUpgrades object in
// the world, or to a loose record through ApplyDefaults. The checker likewise answers for a given
// price table, record and sum, or for the cars and coins of the profile. This helper counts the
// families that stand at exactly the given level; a higher one does not count.
int Families(const Car& c, int level) {
    int n = 0;
    for (auto family : garage::kFamilies) n += garage::Level(c, family) == level;
    return n;
}

using DefaultUpgrades = GarageTest;

TEST_F(DefaultUpgrades, ANewProfilesCarsComeWithTheirBuiltInParts) {
    auto* defaults = CarsDefaultUpgrades::instance();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->gameObject().name(), CarsDefaultUpgrades::kObjectName);
    defaults->UpdateSettings();
    const auto& cars = pm().cars();
    EXPECT_EQ(Families(cars[0], 0), 6) << "car 0 comes with nothing";
    EXPECT_EQ(cars[0].activeDecal, -1);
    EXPECT_EQ(cars[1].boughtWheels, 2);
    EXPECT_EQ(cars[1].boughtWeapons, 2);
    EXPECT_EQ(cars[1].boughtAbsorbers, 2);
    EXPECT_EQ(cars[1].engineActLev, 0);
    EXPECT_EQ(cars[1].activeDecal, 3);
    for (int c : {2, 3}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Families(cars[c], 5), 6);
        EXPECT_EQ(cars[c].ramSkiner, (std::vector<int>{1, 1, 1, 1}));
        EXPECT_TRUE(cars[c].boughtDecals[3]);
        EXPECT_EQ(cars[c].activeDecal, 3);
    }
    EXPECT_EQ(Families(cars[4], 4), 6);
    EXPECT_EQ(cars[4].activeWheel, 4);
    EXPECT_EQ(cars[4].activeDecal, 3);
    for (const auto& car : cars) EXPECT_EQ(car.activeColor, -1);
    EXPECT_GE(Take("flush").size(), 1u) << "the minimums are saved at once";
}

TEST_F(DefaultUpgrades, SetPartsAreRewrittenAndMinimumsOnlyRaised) {
    // The values lie on both sides of the defaults. Car 2's engine at 2 is below its 5 and has to
    // rise, while car 4's armour at 5 is above its 4 and has to stay. Car 1's decal is replaced
    // whatever it was.
    auto& cars = pm().cars();
    cars[1].activeDecal = 1;
    cars[1].boughtWheels = 4;
    cars[2].engineActLev = 2;
    cars[4].armorActLev = 5;
    cars[4].activeDecal = 4;
    cars[4].activeWheel = 5;
    cars[0].activeColor = 3;
    CarsDefaultUpgrades::instance()->UpdateSettings();
    EXPECT_EQ(cars[1].activeDecal, 3) << "car 1's decal is set";
    EXPECT_EQ(cars[1].boughtWheels, 4) << "a minimum never lowers";
    EXPECT_EQ(cars[2].engineActLev, 5);
    EXPECT_EQ(cars[4].armorActLev, 5);
    EXPECT_EQ(cars[4].activeDecal, 4);
    EXPECT_EQ(cars[4].activeWheel, 5);
    EXPECT_EQ(cars[0].activeColor, -1);
}

TEST_F(DefaultUpgrades, CarsTwoAndThreeComeAtTheTopOfEveryFamily) {
    for (int c : {2, 3}) {
        SCOPED_TRACE(c);
        const auto prices = Config::Load<SerializableClasses::ShopData>("ShopPricesCar" + std::to_string(c));
        // Six prices stand for levels 0 to 5, so a car at level 5 has no next price in that
        // family.
        for (auto family : garage::kFamilies) EXPECT_EQ(garage::Prices(prices, family).size(), 6u);
        Car car;
        // Works on a record of its own, so neither the profile nor the world's object has a part
        // in the result.
        CarsDefaultUpgrades::ApplyDefaults(c, car);
        for (auto family : garage::kFamilies) EXPECT_EQ(garage::NextPrice(prices, car, family), std::nullopt);
        EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 1000000)) << "nothing left but decals";
    }
}

TEST_F(DefaultUpgrades, TheBadgeCountsLevelsAndRamsTheCoinsBuyButNeverADecal) {
    SerializableClasses::ShopData prices;
    // The index is the level: 0 is for the level a new record already has, and 100 buys level 1.
    prices.Engine = {0, 100};
    // Cheaper than anything else in the table, so a decal that counted would already turn the
    // answer at 49 coins.
    prices.Decals = {10, 10, 10, 10};
    prices.Ram1 = {50, 60, 70, 80};
    Car car;
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 49)) << "an affordable decal alone";
    EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 50)) << "ram 0";
    // With all four rams owned, the next thing to buy is the engine's level 1 at 100.
    car.ramSkiner = {1, 1, 1, 1};
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 99));
    EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 100)) << "engine level 1";
    car.engineActLev = 1;
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, 100000)) << "at its top";
}

TEST_F(DefaultUpgrades, TheBadgeSeesEachOfTheFourRamsAloneAtItsPrice) {
    SerializableClasses::ShopData prices;
    prices.Ram1 = {50, 60, 70, 80, 10};  // a fifth price has no ram to buy
    for (int ram = 0; ram < 4; ++ram) {
        SCOPED_TRACE(ram);
        Car car;
        car.ramSkiner = {1, 1, 1, 1};
        // The other three rams are owned, so one price alone decides. For ram 2 that is 70: 69
        // coins must not be enough, though they would cover the fifth price of 10.
        car.ramSkiner[static_cast<std::size_t>(ram)] = -1;
        const int price = prices.Ram1[static_cast<std::size_t>(ram)];
        EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, price - 1));
        EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(prices, car, price));
    }
}

TEST_F(DefaultUpgrades, OnlyOwnedCarsCountUnlessAskedOtherwise) {
    Coins(0);
    // A car of -1 asks about any car, and false limits the answer to owned ones.
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(-1, false)) << "every next price is above 0";
    Coins(5000);
    EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(-1, false));
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(4, false)) << "car 4 is not owned";
    EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(4, true));
    auto& cars = pm().cars();
    // Car 4 is left out, so it still has upgrades to buy. Once it is owned, the same 5000 coins
    // turn the answer to true.
    for (int c = 0; c < 4; ++c) {
        Car top;
        CarsDefaultUpgrades::ApplyDefaults(2, top);  // every family at the top, every ram
        cars[c] = top;
    }
    EXPECT_FALSE(UpgragesChecker::IsAnyUpgradeAvailable(-1, false)) << "the owned cars have it all";
    pm().game().boughtCars[4] = true;
    EXPECT_TRUE(UpgragesChecker::IsAnyUpgradeAvailable(-1, false));
}

}  // namespace
}  // namespace menus_test
