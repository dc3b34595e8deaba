#include "core/config/PriceConfig.h"

#include "core/config/Config.h"

#include <memory>

using PC = PriceConfig;

const XML::Record<PC::Energy>& PC::Energy::Fields() {
    static const XML::Record<Energy> t{"PriceConfig+Energy", {
        {"fuelPack1", &Energy::fuelPack1}, {"fuelPack2", &Energy::fuelPack2}, {"fuelPack3", &Energy::fuelPack3},
        {"fuelPack4", &Energy::fuelPack4}, {"fuelPack1Price", &Energy::fuelPack1Price},
        {"fuelPack2Price", &Energy::fuelPack2Price}, {"fuelPack3Price", &Energy::fuelPack3Price},
        {"fuelPack4Price", &Energy::fuelPack4Price}, {"eachStart", &Energy::eachStart},
        {"restoreTime", &Energy::restoreTime}, {"maxValue", &Energy::maxValue},
    }};
    return t;
}

const XML::Record<PC::CarPrices>& PC::CarPrices::Fields() {
    static const XML::Record<CarPrices> t{"PriceConfig+CarPrices", {
        {"car2StarsToUnlock", &CarPrices::car2StarsToUnlock}, {"car2CoinsToBuy", &CarPrices::car2CoinsToBuy},
    }};
    return t;
}

const XML::Record<PC::DailyBonus>& PC::DailyBonus::Fields() {
    static const XML::Record<DailyBonus> t{"PriceConfig+DailyBonus", {
        {"amountPrefix", &DailyBonus::amountPrefix}, {"day1", &DailyBonus::day1}, {"day2", &DailyBonus::day2},
        {"day3", &DailyBonus::day3}, {"day4", &DailyBonus::day4}, {"day5", &DailyBonus::day5},
        {"firstRewardDelay", &DailyBonus::firstRewardDelay},
    }};
    return t;
}

const XML::Record<PC::LevelsGallery>& PC::LevelsGallery::Fields() {
    static const XML::Record<LevelsGallery> t{"PriceConfig+LevelsGallery", {
        {"location1BossCups", &LevelsGallery::location1BossCups},
        {"location2BossCups", &LevelsGallery::location2BossCups},
        {"location3BossCups", &LevelsGallery::location3BossCups},
        {"location4BossCups", &LevelsGallery::location4BossCups},
    }};
    return t;
}

const XML::Record<PC::Facebook>& PC::Facebook::Fields() {
    static const XML::Record<Facebook> t{"PriceConfig+Facebook", {
        {"amountPrefix", &Facebook::amountPrefix}, {"FirstLoginReward", &Facebook::FirstLoginReward},
    }};
    return t;
}

const XML::Record<PC::TimerSettings>& PC::TimerSettings::Fields() {
    static const XML::Record<TimerSettings> t{"PriceConfig+TimerSettings", {
        {"freeFortune", &TimerSettings::freeFortune}, {"videoFortune", &TimerSettings::videoFortune},
        {"videoCoins", &TimerSettings::videoCoins}, {"videoFuel", &TimerSettings::videoFuel},
        {"discountDragon", &TimerSettings::discountDragon}, {"discountAlien", &TimerSettings::discountAlien},
        {"resultBonusSeconds", &TimerSettings::resultBonusSeconds},
        {"resultBonusPercents", &TimerSettings::resultBonusPercents},
        {"maxTimeRewaredGiftInGame", &TimerSettings::maxTimeRewaredGiftInGame},
    }};
    return t;
}

const XML::Record<PriceConfig>& PriceConfig::Fields() {
    static const XML::Record<PriceConfig> t{"PriceConfig", {
        {"energy", &PriceConfig::energy}, {"carPrices", &PriceConfig::carPrices},
        {"dailyBonus", &PriceConfig::dailyBonus}, {"levelsGallery", &PriceConfig::levelsGallery},
        {"facebook", &PriceConfig::facebook}, {"timers", &PriceConfig::timers},
    }};
    return t;
}

void PriceConfig::CheckLoaded(PriceConfig& c, SerializableClasses::LoadReport& report) {
    // Free races, a tank smaller than a race and a refill time of 0 are the
    // designer's to choose; the fuel meter copes with each. A negative
    // amount has no meaning and would pay the player.
    const struct {
        const char* name;
        int* value;
    } amounts[] = {
        {"energy/fuelPack1", &c.energy.fuelPack1}, {"energy/fuelPack2", &c.energy.fuelPack2},
        {"energy/fuelPack3", &c.energy.fuelPack3}, {"energy/fuelPack4", &c.energy.fuelPack4},
        {"energy/fuelPack1Price", &c.energy.fuelPack1Price}, {"energy/fuelPack2Price", &c.energy.fuelPack2Price},
        {"energy/fuelPack3Price", &c.energy.fuelPack3Price}, {"energy/fuelPack4Price", &c.energy.fuelPack4Price},
        {"energy/eachStart", &c.energy.eachStart}, {"energy/restoreTime", &c.energy.restoreTime},
        {"energy/maxValue", &c.energy.maxValue},
        {"dailyBonus/day1", &c.dailyBonus.day1}, {"dailyBonus/day2", &c.dailyBonus.day2},
        {"dailyBonus/day3", &c.dailyBonus.day3}, {"dailyBonus/day4", &c.dailyBonus.day4},
        {"dailyBonus/day5", &c.dailyBonus.day5}, {"facebook/FirstLoginReward", &c.facebook.FirstLoginReward},
        {"timers/resultBonusPercents", &c.timers.resultBonusPercents},
    };
    for (const auto& a : amounts) {
        if (*a.value >= 0) continue;
        report.push_back(std::string(a.name) + " is negative; read as 0");
        *a.value = 0;
    }
}

namespace {

std::unique_ptr<PriceConfig>& Slot() {
    static std::unique_ptr<PriceConfig> slot;
    return slot;
}

}  // namespace

const PriceConfig& PriceConfig::instance() {
    auto& slot = Slot();
    if (!slot) {
        auto loaded = Config::TryLoadRelease<PriceConfig>(kAssetName, Config::kDefaultsUsed);
        // Without it (the load has logged why) the defaults stand.
        slot = loaded ? std::make_unique<PriceConfig>(std::move(*loaded)) : std::make_unique<PriceConfig>();
    }
    return *slot;
}

void PriceConfig::Reset() { Slot().reset(); }
