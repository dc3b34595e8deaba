#pragma once
// The six upgrade families of a car and the one rule they share: level L + 1
// costs entry L + 1 of the family's price array, and a family whose array
// has no such entry is at its top.
#include "core/data/ShopData.h"
#include "core/progress/CarUpgrades.h"

#include <array>
#include <optional>
#include <vector>

namespace garage {

enum class Family { Engine, Armor, Nitro, Wheels, Weapons, Absorbers };

inline constexpr std::array<Family, 6> kFamilies{Family::Engine, Family::Armor,   Family::Nitro,
                                                  Family::Wheels, Family::Weapons, Family::Absorbers};

/// "engine", "armor", "nitro", "wheels", "weapons", "absorbers": the family's word in the trace.
const char* TraceName(Family family);

/// The family's price array in a car's prices.
const std::vector<int>& Prices(const SerializableClasses::ShopData& prices, Family family);
/// The level the garage counts for the family (for wheels, weapons and
/// absorbers the highest bought, not the one fitted).
int& Level(progress::CarUpgrades& car, Family family);
int Level(const progress::CarUpgrades& car, Family family);
/// The field fitted with a new level as it is bought (wheels, weapons,
/// absorbers), or none.
int* Fitted(progress::CarUpgrades& car, Family family);

/// The price of the family's next level, or none at its top.
std::optional<int> NextPrice(const SerializableClasses::ShopData& prices, const progress::CarUpgrades& car,
                             Family family);
/// The next level exists and `coins` cover it.
bool Affordable(const SerializableClasses::ShopData& prices, const progress::CarUpgrades& car, Family family,
                int coins);

}  // namespace garage
