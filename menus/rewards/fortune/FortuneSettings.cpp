/*
 * Loads the wheel's design data and mends values the wheel cannot use. The two Fields tables name
 * the entries of the data file. CheckLoaded first holds the single numbers to their ranges and
 * then judges the sector list as a whole, noting a replaced list in the report.
 */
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

void FortuneSettings::CheckLoaded(FortuneSettings& settings, SerializableClasses::LoadReport& report,
                                  const FortuneSettings* shipped) {
    const FortuneSettings& o = shipped ? *shipped : settings;  // without one, a value is held to its range's end
    engine::HoldToRange("pTicketPrice", settings.pTicketPrice, 1, kMaxAmount, report, &o.pTicketPrice);
    int total = 0;
    for (std::size_t i = 0; i < settings.sectors.size(); ++i) {
        auto& s = settings.sectors[i];
        // A sector past the end of the shipped list has no counterpart there, so a bad value in it
        // takes its range's end.
        const Sector* same = i < o.sectors.size() ? &o.sectors[i] : nullptr;
        const std::string at = "sectors/" + std::to_string(i) + "/";
        engine::HoldToRange(at + "amount", s.amount, 0, kMaxAmount, report, same ? &same->amount : nullptr);
        engine::HoldToRange(at + "weight", s.weight, 0, kMaxWeight, report, same ? &same->weight : nullptr);
        // Added after the weight was held to its range, so a negative weight cannot cancel out a
        // good one.
        total += s.weight;
    }
    // A list can only be replaced when there is another to take; without one it stays, whatever
    // its length.
    if (!shipped) return;
    const std::size_t n = settings.sectors.size();
    if (n < kMinSectors || n > kMaxSectors) {
        report.push_back(std::to_string(n) + " sectors, where the wheel has room for " + std::to_string(kMinSectors) +
                         " to " + std::to_string(kMaxSectors) + "; the shipped sectors are used");
        settings.sectors = shipped->sectors;
    } else if (total <= 0) {
        report.push_back("no sector has a weight; the shipped sectors are used");
        settings.sectors = shipped->sectors;
    }
}

FortuneSettings FortuneSettings::Load() {
    if (auto loaded = Config::TryLoadRelease<FortuneSettings>(kAssetName)) return std::move(*loaded);
    // Only a program built without the shipped file gets here.
    engine::Log::Error(std::string("the wheel of fortune has no sectors: no usable \"") + kAssetName + "\"");
    // The sector list is empty here, while the price keeps its default of 500.
    return FortuneSettings{};
}
