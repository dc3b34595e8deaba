#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace SerializableClasses {

/// A car's garage prices, the data file "ShopPricesCar<n>". The price of
/// upgrade level k is entry k of a part's array (entry 0 is not used), and
/// a part sells as many levels as its array prices. The arrays of what the
/// garage sells start empty: a file that leaves one out sells nothing of it,
/// where prices of 0 would give it away.
struct ShopData {
    static constexpr std::size_t kLevels = 6;
    /// The dearest a price can be: a few hundred times the dearest shipped
    /// one, short of what a purse's sums can hold.
    static constexpr int kMaxPrice = 1000000;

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

    /// Holds every price the garage charges to 1..kMaxPrice (0 would give
    /// it away, a negative one pay the player for buying; the start level's
    /// entry 0 and the arrays nothing sells may be 0) and the stars and cups
    /// asked to what a player can win, reporting each change: a value
    /// outside takes the same entry of `shipped`, or without it its range's
    /// end. What the garage sells (the upgrade
    /// families, the decals and `Ram1`) keeps the file's lengths, the length
    /// bounding what is for sale (a family's highest level is its length - 1);
    /// one without a single price sells nothing, reported once per car and
    /// array in a run, since every garage screen and badge reads the file
    /// again. The arrays nothing sells are brought up to their length
    /// (repeating the last price).
    static void CheckLoaded(ShopData& data, LoadReport& report, const ShopData* shipped = nullptr);
    /// Tests start from a run that has reported nothing yet.
    static void ForgetReportsForTests();

    static const XML::Record<ShopData>& Fields();
    bool operator==(const ShopData&) const = default;
};

}  // namespace SerializableClasses
