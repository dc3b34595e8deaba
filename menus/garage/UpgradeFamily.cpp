/*
 * Ties each upgrade family to its trace word, its price array and its fields in the car's record,
 * so that callers can handle all six with the same code. NextPrice joins the array and the level,
 * and Affordable compares the result with the coins. Nothing here spends coins.
 */
#include "menus/garage/UpgradeFamily.h"

namespace garage {

const char* TraceName(Family family) {
    switch (family) {
        case Family::Engine: return "engine";
        case Family::Armor: return "armor";
        case Family::Nitro: return "nitro";
        case Family::Wheels: return "wheels";
        case Family::Weapons: return "weapons";
        case Family::Absorbers: return "absorbers";
    }
    // Reached only by a value outside the enum, since every named family returns above.
    return "";
}

const std::vector<int>& Prices(const SerializableClasses::ShopData& prices, Family family) {
    switch (family) {
        case Family::Engine: return prices.Engine;
        case Family::Armor: return prices.Armor;
        case Family::Nitro: return prices.Nitro;
        case Family::Wheels: return prices.Wheels;
        case Family::Weapons: return prices.Weapons;
        case Family::Absorbers: return prices.Absorbers;
    }
    return prices.Engine;
}

// Hands out the field itself, so assigning to the result changes the car's record.
int& Level(progress::CarUpgrades& car, Family family) {
    switch (family) {
        case Family::Engine: return car.engineActLev;
        case Family::Armor: return car.armorActLev;
        case Family::Nitro: return car.nitroActLev;
        case Family::Wheels: return car.boughtWheels;
        case Family::Weapons: return car.boughtWeapons;
        case Family::Absorbers: return car.boughtAbsorbers;
    }
    return car.engineActLev;
}

int Level(const progress::CarUpgrades& car, Family family) {
    // The cast lets the read-only form share the switch above; it copies the number out and writes
    // nothing.
    return Level(const_cast<progress::CarUpgrades&>(car), family);
}

// Null for engine, armor and nitro, so callers must test the pointer before writing.
int* Fitted(progress::CarUpgrades& car, Family family) {
    switch (family) {
        case Family::Wheels: return &car.activeWheel;
        case Family::Weapons: return &car.activeWeapon;
        case Family::Absorbers: return &car.activeAbsorber;
        default: return nullptr;
    }
}

std::optional<int> NextPrice(const SerializableClasses::ShopData& prices, const progress::CarUpgrades& car,
                             Family family) {
    return SerializableClasses::ShopData::PriceAt(Prices(prices, family), Level(car, family) + 1);
}

bool Affordable(const SerializableClasses::ShopData& prices, const progress::CarUpgrades& car, Family family,
                int coins) {
    const auto price = NextPrice(prices, car, family);
    // With a price of 500, 500 coins suffice and 499 do not; at the top level the answer is false
    // however many coins there are.
    return price && coins >= *price;
}

}  // namespace garage
