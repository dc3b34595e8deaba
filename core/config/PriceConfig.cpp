/*
 * Describes the price and reward settings to the XML reader, holds loaded values to their ranges
 * and keeps one shared copy. The Fields() tables tie names in the document to members, with the
 * outer table nesting the six groups. CheckLoaded() corrects a loaded config in place, value by
 * value. instance() loads on first use and keeps the result, defaults included, until Reset(). A
 * new number needs an entry in its Fields() table to be read and one in CheckLoaded() to be
 * limited.
 */
#include "core/config/PriceConfig.h"

#include "core/config/Config.h"
#include "engine/resources/DataRange.h"

#include <memory>

using PC = PriceConfig;

// The table is built on the first call and lives until the process ends, so the returned reference
// can be kept. The strings are the names used in the data and the member pointers say where each
// value goes; renaming a member leaves the data format alone as long as its string stays.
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

// Both numbers are limited in CheckLoaded(): the stars may be 0, but the coin price must be at
// least 1.
const XML::Record<PC::CarPrices>& PC::CarPrices::Fields() {
    static const XML::Record<CarPrices> t{"PriceConfig+CarPrices", {
        {"car2StarsToUnlock", &CarPrices::car2StarsToUnlock}, {"car2CoinsToBuy", &CarPrices::car2CoinsToBuy},
    }};
    return t;
}

// amountPrefix is bound here but has no entry in CheckLoaded(), so it is used as loaded. The five
// day rewards and the delay are checked.
const XML::Record<PC::DailyBonus>& PC::DailyBonus::Fields() {
    static const XML::Record<DailyBonus> t{"PriceConfig+DailyBonus", {
        {"amountPrefix", &DailyBonus::amountPrefix}, {"day1", &DailyBonus::day1}, {"day2", &DailyBonus::day2},
        {"day3", &DailyBonus::day3}, {"day4", &DailyBonus::day4}, {"day5", &DailyBonus::day5},
        {"firstRewardDelay", &DailyBonus::firstRewardDelay},
    }};
    return t;
}

// Each of these may run from 0 to 60 in CheckLoaded(), the same range as car2StarsToUnlock.
const XML::Record<PC::LevelsGallery>& PC::LevelsGallery::Fields() {
    static const XML::Record<LevelsGallery> t{"PriceConfig+LevelsGallery", {
        {"location1BossCups", &LevelsGallery::location1BossCups},
        {"location2BossCups", &LevelsGallery::location2BossCups},
        {"location3BossCups", &LevelsGallery::location3BossCups},
        {"location4BossCups", &LevelsGallery::location4BossCups},
    }};
    return t;
}

// As in DailyBonus, amountPrefix is read without a check and only the reward has a range.
const XML::Record<PC::Facebook>& PC::Facebook::Fields() {
    static const XML::Record<Facebook> t{"PriceConfig+Facebook", {
        {"amountPrefix", &Facebook::amountPrefix}, {"FirstLoginReward", &Facebook::FirstLoginReward},
    }};
    return t;
}

// The names must match the data letter for letter, including the spelling of
// maxTimeRewaredGiftInGame, which CheckLoaded() repeats in its path.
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

// Each entry binds a whole group, which is described by its own Fields(). The names here are also
// the first part of the paths in CheckLoaded(), as in "energy/fuelPack1".
const XML::Record<PriceConfig>& PriceConfig::Fields() {
    static const XML::Record<PriceConfig> t{"PriceConfig", {
        {"energy", &PriceConfig::energy}, {"carPrices", &PriceConfig::carPrices},
        {"dailyBonus", &PriceConfig::dailyBonus}, {"levelsGallery", &PriceConfig::levelsGallery},
        {"facebook", &PriceConfig::facebook}, {"timers", &PriceConfig::timers},
    }};
    return t;
}

// Changes c directly and passes report on to the range check. shipped may be null.
void PriceConfig::CheckLoaded(PriceConfig& c, SerializableClasses::LoadReport& report, const PriceConfig* shipped) {
    // Free races, a tank smaller than a race and a refill time of 0 are the
    // designer's to choose; the fuel meter copes with each. What the player
    // pays for is above 0 (a pack of no fuel, or one given away, is no
    // sale), and so is what a bonus pays; a wheel's or a gift's timer of a
    // few seconds would hand out its reward at every visit. The tops are
    // many times the shipped tuning (a bonus of 500, a pack of 1,200 coins)
    // and keep sums and times inside an int. A value outside takes the
    // shipped one.
    constexpr int kPrice = 1000000;     // coins anything costs
    constexpr int kPaid = 100000;       // coins a bonus or a reward pays
    constexpr int kFuel = 100000;       // units of fuel
    // The least wait, in seconds, for freeFortune, videoFortune and maxTimeRewaredGiftInGame: 59
    // is outside the range and 60 is inside. The video rewards, the discounts and
    // resultBonusSeconds may be 0.
    constexpr int kMinute = 60;
    // This is 31536000 seconds, well inside an int. The fields kept in minutes use kYear / 60,
    // which is 525600, so turning them back into seconds gives the same figure and cannot
    // overflow.
    constexpr int kYear = 365 * 24 * 3600;
    const PriceConfig& o = shipped ? *shipped : c;  // without one, a value is held to its range's end
    // These are references into c, not copies, so a corrected value lands in the caller's config.
    auto& e = c.energy;
    auto& d = c.dailyBonus;
    auto& g = c.levelsGallery;
    auto& t = c.timers;
    // With no shipped config these name the same ints as e, d, g and t, so the fallback pointer in
    // each row below then points at the very value being checked.
    const auto& oe = o.energy;
    const auto& od = o.dailyBonus;
    const auto& og = o.levelsGallery;
    const auto& ot = o.timers;
    // Each row gives the path, the value, its lowest and highest allowed number and the shipped
    // value to fall back on. A fuelPack1 of 0 lies outside 1 to 100000 and takes the shipped
    // amount, while an eachStart of 0 is within its range and stays. A row must pair a value with
    // the shipped copy of the same field, or a bad value would be replaced by another setting's
    // number.
    engine::HoldToRanges<int>({
        {"energy/fuelPack1", e.fuelPack1, 1, kFuel, &oe.fuelPack1},
        {"energy/fuelPack2", e.fuelPack2, 1, kFuel, &oe.fuelPack2},
        {"energy/fuelPack3", e.fuelPack3, 1, kFuel, &oe.fuelPack3},
        {"energy/fuelPack4", e.fuelPack4, 1, kFuel, &oe.fuelPack4},
        {"energy/fuelPack1Price", e.fuelPack1Price, 1, kPrice, &oe.fuelPack1Price},
        {"energy/fuelPack2Price", e.fuelPack2Price, 1, kPrice, &oe.fuelPack2Price},
        {"energy/fuelPack3Price", e.fuelPack3Price, 1, kPrice, &oe.fuelPack3Price},
        {"energy/fuelPack4Price", e.fuelPack4Price, 1, kPrice, &oe.fuelPack4Price},
        {"energy/eachStart", e.eachStart, 0, kFuel, &oe.eachStart},
        {"energy/restoreTime", e.restoreTime, 0, kYear / 60, &oe.restoreTime},  // minutes
        {"energy/maxValue", e.maxValue, 0, kFuel, &oe.maxValue},
        {"carPrices/car2StarsToUnlock", c.carPrices.car2StarsToUnlock, 0, 60, &o.carPrices.car2StarsToUnlock},
        {"carPrices/car2CoinsToBuy", c.carPrices.car2CoinsToBuy, 1, kPrice, &o.carPrices.car2CoinsToBuy},
        {"dailyBonus/day1", d.day1, 1, kPaid, &od.day1},
        {"dailyBonus/day2", d.day2, 1, kPaid, &od.day2},
        {"dailyBonus/day3", d.day3, 1, kPaid, &od.day3},
        {"dailyBonus/day4", d.day4, 1, kPaid, &od.day4},
        {"dailyBonus/day5", d.day5, 1, kPaid, &od.day5},
        {"dailyBonus/firstRewardDelay", d.firstRewardDelay, 0, kYear / 60, &od.firstRewardDelay},  // minutes
        {"levelsGallery/location1BossCups", g.location1BossCups, 0, 60, &og.location1BossCups},
        {"levelsGallery/location2BossCups", g.location2BossCups, 0, 60, &og.location2BossCups},
        {"levelsGallery/location3BossCups", g.location3BossCups, 0, 60, &og.location3BossCups},
        {"levelsGallery/location4BossCups", g.location4BossCups, 0, 60, &og.location4BossCups},
        {"facebook/FirstLoginReward", c.facebook.FirstLoginReward, 1, kPaid, &o.facebook.FirstLoginReward},
        {"timers/freeFortune", t.freeFortune, kMinute, kYear, &ot.freeFortune},
        {"timers/videoFortune", t.videoFortune, kMinute, kYear, &ot.videoFortune},
        {"timers/videoCoins", t.videoCoins, 0, kYear, &ot.videoCoins},
        {"timers/videoFuel", t.videoFuel, 0, kYear, &ot.videoFuel},
        {"timers/discountDragon", t.discountDragon, 0, kYear, &ot.discountDragon},
        {"timers/discountAlien", t.discountAlien, 0, kYear, &ot.discountAlien},
        {"timers/resultBonusSeconds", t.resultBonusSeconds, 0, kYear, &ot.resultBonusSeconds},
        {"timers/resultBonusPercents", t.resultBonusPercents, 1, 100, &ot.resultBonusPercents},
        {"timers/maxTimeRewaredGiftInGame", t.maxTimeRewaredGiftInGame, kMinute, kYear,
         &ot.maxTimeRewaredGiftInGame},
    }, report);
}

namespace {

// Null until the first instance() call. The unnamed namespace keeps this function apart from
// others of the same name elsewhere in the program.
std::unique_ptr<PriceConfig>& Slot() {
    static std::unique_ptr<PriceConfig> slot;
    return slot;
}

}  // namespace

const PriceConfig& PriceConfig::instance() {
    auto& slot = Slot();
    if (!slot) {
        // A failed load is not tried again on later calls: the default object fills the slot just
        // as a loaded one would, and only Reset() brings about another attempt.
        auto loaded = Config::TryLoadRelease<PriceConfig>(kAssetName, Config::kDefaultsUsed);
        // Without it or the built-in copy (the load has logged why) the defaults stand.
        slot = loaded ? std::make_unique<PriceConfig>(std::move(*loaded)) : std::make_unique<PriceConfig>();
    }
    return *slot;
}

// Destroys the stored config, so references from earlier instance() calls must not be used after
// this. The next instance() call loads afresh.
void PriceConfig::Reset() { Slot().reset(); }
