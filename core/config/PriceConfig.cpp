#include "core/config/PriceConfig.h"

#include "core/config/Config.h"
#include "engine/resources/DataRange.h"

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
    // amount has no meaning and would pay the player; the tops are far past
    // any tuning and keep sums and times inside an int.
    constexpr int kAmount = 10000000;   // coins, and what anything costs
    constexpr int kFuel = 100000;       // units of fuel
    constexpr int kYear = 365 * 24 * 3600;
    auto& e = c.energy;
    auto& d = c.dailyBonus;
    auto& g = c.levelsGallery;
    auto& t = c.timers;
    engine::HoldToRanges<int>({
        {"energy/fuelPack1", e.fuelPack1, 0, kFuel},
        {"energy/fuelPack2", e.fuelPack2, 0, kFuel},
        {"energy/fuelPack3", e.fuelPack3, 0, kFuel},
        {"energy/fuelPack4", e.fuelPack4, 0, kFuel},
        {"energy/fuelPack1Price", e.fuelPack1Price, 0, kAmount},
        {"energy/fuelPack2Price", e.fuelPack2Price, 0, kAmount},
        {"energy/fuelPack3Price", e.fuelPack3Price, 0, kAmount},
        {"energy/fuelPack4Price", e.fuelPack4Price, 0, kAmount},
        {"energy/eachStart", e.eachStart, 0, kFuel},
        {"energy/restoreTime", e.restoreTime, 0, kYear / 60},  // minutes
        {"energy/maxValue", e.maxValue, 0, kFuel},
        {"carPrices/car2StarsToUnlock", c.carPrices.car2StarsToUnlock, 0, 60},
        {"carPrices/car2CoinsToBuy", c.carPrices.car2CoinsToBuy, 0, kAmount},
        {"dailyBonus/day1", d.day1, 0, kAmount},
        {"dailyBonus/day2", d.day2, 0, kAmount},
        {"dailyBonus/day3", d.day3, 0, kAmount},
        {"dailyBonus/day4", d.day4, 0, kAmount},
        {"dailyBonus/day5", d.day5, 0, kAmount},
        {"dailyBonus/firstRewardDelay", d.firstRewardDelay, 0, kYear / 60},  // minutes
        {"levelsGallery/location1BossCups", g.location1BossCups, 0, 60},
        {"levelsGallery/location2BossCups", g.location2BossCups, 0, 60},
        {"levelsGallery/location3BossCups", g.location3BossCups, 0, 60},
        {"levelsGallery/location4BossCups", g.location4BossCups, 0, 60},
        {"facebook/FirstLoginReward", c.facebook.FirstLoginReward, 0, kAmount},
        {"timers/freeFortune", t.freeFortune, 0, kYear},
        {"timers/videoFortune", t.videoFortune, 0, kYear},
        {"timers/videoCoins", t.videoCoins, 0, kYear},
        {"timers/videoFuel", t.videoFuel, 0, kYear},
        {"timers/discountDragon", t.discountDragon, 0, kYear},
        {"timers/discountAlien", t.discountAlien, 0, kYear},
        {"timers/resultBonusSeconds", t.resultBonusSeconds, 0, kYear},
        {"timers/resultBonusPercents", t.resultBonusPercents, 0, 1000},
        {"timers/maxTimeRewaredGiftInGame", t.maxTimeRewaredGiftInGame, 0, kYear},
    }, report);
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
