#include "menus/rewards/fortune/FortuneSettings.h"

#include "core/config/Config.h"
#include "engine/log/Log.h"
#include "engine/resources/DataRange.h"

#include <algorithm>
#include <string>

const XML::Record<FortuneSettings::Sector>& FortuneSettings::Sector::Fields() {
    static const XML::Record<Sector> t{"FortuneSettings+Sector", {
        {"sectorType", &Sector::sectorType},
        {"amount", &Sector::amount},
        {"weight", &Sector::weight},
    }};
    return t;
}

const XML::Record<FortuneSettings>& FortuneSettings::Fields() {
    static const XML::Record<FortuneSettings> t{"FortuneSettings", {
        {"pTicketPrice", &FortuneSettings::pTicketPrice},
        {"sectors", &FortuneSettings::sectors},
    }};
    return t;
}

FortuneSettings FortuneSettings::Defaults() {
    using T = FortuneSector::SectorType;
    FortuneSettings s;
    s.pTicketPrice = 350;
    s.sectors = {
        {T::Coins, 1000, 5}, {T::Coins, 100, 20}, {T::Fuel, 10, 15},    {T::Coins, 200, 15}, {T::Fuel, 15, 10},
        {T::Coins, 150, 15}, {T::Coins, 400, 10}, {T::Discount, 20, 4}, {T::Coins, 2500, 1}, {T::Fuel, 25, 5},
    };
    return s;
}

void FortuneSettings::CheckLoaded(FortuneSettings& settings, SerializableClasses::LoadReport& report) {
    if (settings.pTicketPrice < 0) {
        report.push_back("pTicketPrice is negative; the price of 500 is used");
        settings.pTicketPrice = 500;
    }
    engine::HoldToRange("pTicketPrice", settings.pTicketPrice, 0, kMaxAmount, report);
    int total = 0;
    for (std::size_t i = 0; i < settings.sectors.size(); ++i) {
        auto& s = settings.sectors[i];
        const std::string at = "sectors/" + std::to_string(i) + "/";
        engine::HoldToRange(at + "amount", s.amount, 0, kMaxAmount, report);
        engine::HoldToRange(at + "weight", s.weight, 0, kMaxWeight, report);
        total += s.weight;
    }
    const std::size_t n = settings.sectors.size();
    if (n < kMinSectors || n > kMaxSectors) {
        report.push_back(std::to_string(n) + " sectors, where the wheel has room for " + std::to_string(kMinSectors) +
                         " to " + std::to_string(kMaxSectors) + "; the built-in sectors are used");
        settings.sectors = Defaults().sectors;
    } else if (total <= 0) {
        report.push_back("no sector has a weight; the built-in sectors are used");
        settings.sectors = Defaults().sectors;
    }
}

FortuneSettings FortuneSettings::Load() {
    if (auto loaded = Config::TryLoadRelease<FortuneSettings>(kAssetName)) return std::move(*loaded);
    engine::Log::Warning(std::string("the wheel of fortune uses its built-in sectors: no usable \"") + kAssetName +
                         "\"");
    return Defaults();
}
