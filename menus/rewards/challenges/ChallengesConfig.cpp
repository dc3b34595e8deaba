#include "menus/rewards/challenges/ChallengesConfig.h"

#include "core/config/Config.h"
#include "engine/resources/DataRange.h"

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<ChallengesConfig>& Slot() {
    static std::unique_ptr<ChallengesConfig> slot;
    return slot;
}
}  // namespace

const XML::Record<ChallengesConfig::Currency>& ChallengesConfig::Currency::Fields() {
    static const XML::Record<Currency> t{"ChallengesConfig+Currency", {
        {"SaltoColl", &Currency::SaltoColl}, {"KilsColl", &Currency::KilsColl}, {"CoinsColl", &Currency::CoinsColl},
        {"DistansMetr", &Currency::DistansMetr}, {"CubkiColl", &Currency::CubkiColl},
    }};
    return t;
}

const XML::Record<ChallengesConfig::coeff>& ChallengesConfig::coeff::Fields() {
    static const XML::Record<coeff> t{"ChallengesConfig+coeff", {
        {"LocationCoeff", &coeff::LocationCoeff}, {"WeeklyCoeff", &coeff::WeeklyCoeff},
        {"MonthCoeff", &coeff::MonthCoeff},
    }};
    return t;
}

const XML::Record<ChallengesConfig::Reward>& ChallengesConfig::Reward::Fields() {
    static const XML::Record<Reward> t{"ChallengesConfig+Reward", {
        {"Coins", &Reward::Coins}, {"Fuel", &Reward::Fuel}, {"Spins", &Reward::Spins},
        {"CoinsW", &Reward::CoinsW}, {"CoinsM", &Reward::CoinsM},
    }};
    return t;
}

const XML::Record<ChallengesConfig>& ChallengesConfig::Fields() {
    static const XML::Record<ChallengesConfig> t{"ChallengesConfig", {
        {"Kilcist", &ChallengesConfig::Kilcist}, {"Coefficient", &ChallengesConfig::Coefficient},
        {"reward", &ChallengesConfig::reward},
    }};
    return t;
}

void ChallengesConfig::CheckLoaded(ChallengesConfig& config, SerializableClasses::LoadReport& report) {
    // Goals are counts of a few races' worth, coefficients small factors on
    // them, rewards coins, fuel and spins: far past any tuning, never negative.
    auto& k = config.Kilcist;
    auto& c = config.Coefficient;
    auto& r = config.reward;
    engine::HoldToRanges<int>({
        {"Kilcist/SaltoColl", k.SaltoColl, 0, 100000},
        {"Kilcist/KilsColl", k.KilsColl, 0, 100000},
        {"Kilcist/CoinsColl", k.CoinsColl, 0, 10000000},
        {"Kilcist/DistansMetr", k.DistansMetr, 0, 10000000},
        {"Kilcist/CubkiColl", k.CubkiColl, 0, 100000},
    }, report);
    engine::HoldToRanges<float>({
        {"Coefficient/LocationCoeff", c.LocationCoeff, 0, 100},
        {"Coefficient/WeeklyCoeff", c.WeeklyCoeff, 0, 100},
        {"Coefficient/MonthCoeff", c.MonthCoeff, 0, 100},
        {"reward/Coins", r.Coins, 0, 10000000},
        {"reward/Fuel", r.Fuel, 0, 100000},
        {"reward/Spins", r.Spins, 0, 1000},
        {"reward/CoinsW", r.CoinsW, 0, 10000000},
        {"reward/CoinsM", r.CoinsM, 0, 10000000},
    }, report);
}

const ChallengesConfig& ChallengesConfig::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ChallengesConfig>(Config::LoadRelease<ChallengesConfig>(kAssetName));
    return *slot;
}

void ChallengesConfig::Reset() { Slot().reset(); }
