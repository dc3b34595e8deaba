#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

#include <string>

/// The economy's tuning record, the asset "PriceConfigSettings": fuel,
/// daily-bonus amounts, the first social log-in reward, cup thresholds and
/// the timers of the rewards. The game only reads it.
struct PriceConfig {
    static constexpr const char* kAssetName = "PriceConfigSettings";

    struct Energy {
        int fuelPack1 = 0, fuelPack2 = 0, fuelPack3 = 0, fuelPack4 = 0;
        int fuelPack1Price = 0, fuelPack2Price = 0, fuelPack3Price = 0, fuelPack4Price = 0;
        int eachStart = 0;    ///< fuel one race takes
        int restoreTime = 0;  ///< minutes per unit of fuel
        int maxValue = 0;     ///< capacity of the fuel meter
        static const XML::Record<Energy>& Fields();
        bool operator==(const Energy&) const = default;
    };
    struct CarPrices {
        int car2StarsToUnlock = 0, car2CoinsToBuy = 0;
        static const XML::Record<CarPrices>& Fields();
        bool operator==(const CarPrices&) const = default;
    };
    struct DailyBonus {
        std::string amountPrefix;
        int day1 = 0, day2 = 0, day3 = 0, day4 = 0, day5 = 0;
        int firstRewardDelay = 0;  ///< minutes
        static const XML::Record<DailyBonus>& Fields();
        bool operator==(const DailyBonus&) const = default;
    };
    struct LevelsGallery {
        int location1BossCups = 0, location2BossCups = 0, location3BossCups = 0, location4BossCups = 0;
        static const XML::Record<LevelsGallery>& Fields();
        bool operator==(const LevelsGallery&) const = default;
    };
    struct Facebook {
        std::string amountPrefix;
        int FirstLoginReward = 0;
        static const XML::Record<Facebook>& Fields();
        bool operator==(const Facebook&) const = default;
    };
    /// Seconds unless noted.
    struct TimerSettings {
        int freeFortune = 0, videoFortune = 0, videoCoins = 0, videoFuel = 0, discountDragon = 0, discountAlien = 0;
        int resultBonusSeconds = 0;
        int resultBonusPercents = 20;
        int maxTimeRewaredGiftInGame = 0;
        static const XML::Record<TimerSettings>& Fields();
        bool operator==(const TimerSettings&) const = default;
    };

    Energy energy;
    CarPrices carPrices;
    DailyBonus dailyBonus;
    LevelsGallery levelsGallery;
    Facebook facebook;
    TimerSettings timers;

    /// The process's record, loaded on first use. A missing or unreadable
    /// asset is logged as an error and replaced by the game's built-in copy
    /// of it (the record's defaults, every number 0 but
    /// `resultBonusPercents`, only in a program built without one).
    static const PriceConfig& instance();
    /// Forgets the loaded record; the next instance() loads it again.
    static void Reset();

    /// Holds every amount, price, fuel number and timer to what the game can
    /// use (the table in PriceConfig.cpp), reporting each it changes: a value
    /// outside takes the same value of `shipped`, or without it its range's end.
    static void CheckLoaded(PriceConfig& config, SerializableClasses::LoadReport& report,
                            const PriceConfig* shipped = nullptr);

    static const XML::Record<PriceConfig>& Fields();
    bool operator==(const PriceConfig&) const = default;
};
