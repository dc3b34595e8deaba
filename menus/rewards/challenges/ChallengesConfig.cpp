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

void ChallengesConfig::CheckLoaded(ChallengesConfig& config, SerializableClasses::LoadReport& report,
                                   const ChallengesConfig* shipped) {
    // A goal of 0 is met before the challenge is played, and a challenge
    // pays something; the tops are about a hundred times the shipped tuning
    // (a daily goal of 3 flips or 300 coins, a monthly reward of 1,000
    // coins), so that a period's reward, grown by the coefficients, stays a
    // reward and inside an int. A value outside takes the shipped one.
    const ChallengesConfig& o = shipped ? *shipped : config;  // without one, a value is held to its range's end
    auto& k = config.Kilcist;
    auto& c = config.Coefficient;
    auto& r = config.reward;
    engine::HoldToRanges<int>({
        {"Kilcist/SaltoColl", k.SaltoColl, 1, 1000, &o.Kilcist.SaltoColl},
        {"Kilcist/KilsColl", k.KilsColl, 1, 1000, &o.Kilcist.KilsColl},
        {"Kilcist/CoinsColl", k.CoinsColl, 1, 100000, &o.Kilcist.CoinsColl},
        {"Kilcist/DistansMetr", k.DistansMetr, 0, 10000000, &o.Kilcist.DistansMetr},
        {"Kilcist/CubkiColl", k.CubkiColl, 1, 1000, &o.Kilcist.CubkiColl},
    }, report);
    engine::HoldToRanges<float>({
        {"Coefficient/LocationCoeff", c.LocationCoeff, 0, 10, &o.Coefficient.LocationCoeff},
        {"Coefficient/WeeklyCoeff", c.WeeklyCoeff, 0, 10, &o.Coefficient.WeeklyCoeff},
        {"Coefficient/MonthCoeff", c.MonthCoeff, 0, 10, &o.Coefficient.MonthCoeff},
        {"reward/Coins", r.Coins, 1, 10000, &o.reward.Coins},
        {"reward/Fuel", r.Fuel, 1, 1000, &o.reward.Fuel},
        {"reward/Spins", r.Spins, 1, 100, &o.reward.Spins},
        {"reward/CoinsW", r.CoinsW, 1, 30000, &o.reward.CoinsW},
        {"reward/CoinsM", r.CoinsM, 1, 100000, &o.reward.CoinsM},
    }, report);
}

const ChallengesConfig& ChallengesConfig::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ChallengesConfig>(Config::LoadRelease<ChallengesConfig>(kAssetName));
    return *slot;
}

void ChallengesConfig::Reset() { Slot().reset(); }
