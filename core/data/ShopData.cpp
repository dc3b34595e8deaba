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

void ShopData::CheckLoaded(ShopData& data, LoadReport& report) {
    auto& reportedEmpty = ReportedEmpty();
    auto fix = [&](std::vector<int>& prices, std::size_t length, const char* name, bool forSale) {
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
            engine::HoldToRange(std::string(name) + "[" + std::to_string(i) + "]", prices[i], 0, kMaxPrice, report);
    };
    fix(data.Armor, kLevels, "Armor", true);
    fix(data.Engine, kLevels, "Engine", true);
    fix(data.Nitro, kLevels, "Nitro", true);
    fix(data.Wheels, kLevels, "Wheels", true);
    fix(data.Absorbers, kLevels, "Absorbers", true);
    fix(data.Weapons, kLevels, "Weapons", true);
    fix(data.Colors, 8, "Colors", false);
    fix(data.Decals, 4, "Decals", true);
    fix(data.Ram1, 4, "Ram1", true);
    fix(data.Ram2, 4, "Ram2", false);
    // A player wins at most one star (the mission) and one cup (first place)
    // a level, 60 of each: a car asking more could never be bought.
    engine::HoldToRanges<int>({
        {"CarPrice", data.CarPrice, 0, kMaxPrice},
        {"CarStars", data.CarStars, 0, 60},
        {"CarCups", data.CarCups, 0, 60},
    }, report);
}

}  // namespace SerializableClasses
