#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace SerializableClasses {

/// A car's garage prices, the data file "ShopPricesCar<n>". The price of
/// upgrade level k is entry k of a part's array (entry 0 is not used). The
/// arrays of what the garage sells start empty: a file that leaves one out
/// sells nothing of it, where prices of 0 would give it away.
struct ShopData {
    static constexpr std::size_t kLevels = 6;

    std::string CarName;
    int CarPrice = 0;
    int CarStars = 0;
    int CarCups = 0;
    std::vector<int> Armor;
    std::vector<int> Engine;
    std::vector<int> Nitro;
    std::vector<int> Wheels;
    std::vector<int> Absorbers;
    std::vector<int> Weapons;
    std::vector<int> Colors = std::vector<int>(8);
    std::vector<int> Decals;
    std::vector<int> Ram1;
    std::vector<int> Ram2 = std::vector<int>(4);

    /// Entry `index` of a price array, or nothing past its end.
    static std::optional<int> PriceAt(const std::vector<int>& prices, int index);

    /// Brings short arrays up to their length (repeating the last price) and
    /// raises negative prices to 0, reporting each change: a negative price
    /// would pay the player for buying. An upgrade family, the decals or
    /// `Ram1` without a single price stay empty, so nothing of them is for
    /// sale; that is reported once per car and array in a run, since every
    /// garage screen and badge reads the file again.
    static void CheckLoaded(ShopData& data, LoadReport& report);

    static const XML::Record<ShopData>& Fields();
    bool operator==(const ShopData&) const = default;
};

}  // namespace SerializableClasses
