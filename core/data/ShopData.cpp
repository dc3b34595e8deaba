#include "core/data/ShopData.h"

#include "engine/resources/DataRange.h"

#include <set>
#include <utility>

namespace SerializableClasses {

const XML::Record<ShopData>& ShopData::Fields() {
    static const XML::Record<ShopData> table{"SerializableClasses+ShopData", {
        {"CarName", &ShopData::CarName},     {"CarPrice", &ShopData::CarPrice},   {"CarStars", &ShopData::CarStars},
        {"CarCups", &ShopData::CarCups},     {"Armor", &ShopData::Armor},         {"Engine", &ShopData::Engine},
        {"Nitro", &ShopData::Nitro},         {"Wheels", &ShopData::Wheels},       {"Absorbers", &ShopData::Absorbers},
        {"Weapons", &ShopData::Weapons},     {"Colors", &ShopData::Colors},       {"Decals", &ShopData::Decals},
        {"Ram1", &ShopData::Ram1},           {"Ram2", &ShopData::Ram2},
    }};
    return table;
}

std::optional<int> ShopData::PriceAt(const std::vector<int>& prices, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= prices.size()) return std::nullopt;
    return prices[static_cast<std::size_t>(index)];
}

namespace {
// The car and array of each price family reported empty in this run.
std::set<std::pair<std::string, std::string>>& ReportedEmpty() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}
}  // namespace

void ShopData::ForgetReportsForTests() { ReportedEmpty().clear(); }

void ShopData::CheckLoaded(ShopData& data, LoadReport& report, const ShopData* shipped) {
    const ShopData& o = shipped ? *shipped : data;  // without one, a price is held to its range's end
    auto& reportedEmpty = ReportedEmpty();
    // `firstSold`: the first entry the garage charges; what is charged is
    // above 0 (a level given away is no sale), an entry before it or in an
    // array nothing sells may be 0.
    auto fix = [&](std::vector<int>& prices, const std::vector<int>& same, std::size_t length, const char* name,
                   bool forSale, std::size_t firstSold) {
        if (prices.empty() && forSale) {
            if (reportedEmpty.emplace(data.CarName, name).second)
                report.push_back(std::string(name) + " holds no prices; none of it is for sale");
            return;
        }
        // What is sold ends where its array ends: a four-price family tops
        // out at level 3 rather than selling levels the file does not price.
        if (!forSale && prices.size() < length) {
            report.push_back(std::string(name) + " holds " + std::to_string(prices.size()) + " prices, not " +
                             std::to_string(length) + "; the rest repeat its last one");
            const int last = prices.empty() ? 0 : prices.back();
            prices.resize(length, last);
        }
        for (std::size_t i = 0; i < prices.size(); ++i)
            engine::HoldToRange(std::string(name) + "[" + std::to_string(i) + "]", prices[i],
                                forSale && i >= firstSold ? 1 : 0, kMaxPrice, report,
                                i < same.size() ? &same[i] : nullptr);
    };
    // An upgrade family's entry 0 is the level a car starts with.
    fix(data.Armor, o.Armor, kLevels, "Armor", true, 1);
    fix(data.Engine, o.Engine, kLevels, "Engine", true, 1);
    fix(data.Nitro, o.Nitro, kLevels, "Nitro", true, 1);
    fix(data.Wheels, o.Wheels, kLevels, "Wheels", true, 1);
    fix(data.Absorbers, o.Absorbers, kLevels, "Absorbers", true, 1);
    fix(data.Weapons, o.Weapons, kLevels, "Weapons", true, 1);
    fix(data.Colors, o.Colors, 8, "Colors", false, 0);
    fix(data.Decals, o.Decals, 4, "Decals", true, 0);
    fix(data.Ram1, o.Ram1, 4, "Ram1", true, 0);
    fix(data.Ram2, o.Ram2, 4, "Ram2", false, 0);
    // A player wins at most one star (the mission) and one cup (first place)
    // a level, 60 of each: a car asking more could never be bought.
    engine::HoldToRanges<int>({
        {"CarPrice", data.CarPrice, 1, kMaxPrice, &o.CarPrice},
        {"CarStars", data.CarStars, 0, 60, &o.CarStars},
        {"CarCups", data.CarCups, 0, 60, &o.CarCups},
    }, report);
}

}  // namespace SerializableClasses
