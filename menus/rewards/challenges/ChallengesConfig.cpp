#include "menus/rewards/challenges/ChallengesConfig.h"

#include "core/config/Config.h"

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
    auto& k = config.Kilcist;
    const struct {
        const char* name;
        int* value;
    } ints[] = {{"Kilcist/SaltoColl", &k.SaltoColl}, {"Kilcist/KilsColl", &k.KilsColl},
                {"Kilcist/CoinsColl", &k.CoinsColl}, {"Kilcist/DistansMetr", &k.DistansMetr},
                {"Kilcist/CubkiColl", &k.CubkiColl}};
    for (const auto& v : ints) {
        if (*v.value >= 0) continue;
        report.push_back(std::string(v.name) + " is negative; read as 0");
        *v.value = 0;
    }
    auto& c = config.Coefficient;
    auto& r = config.reward;
    const struct {
        const char* name;
        float* value;
    } floats[] = {{"Coefficient/LocationCoeff", &c.LocationCoeff}, {"Coefficient/WeeklyCoeff", &c.WeeklyCoeff},
                  {"Coefficient/MonthCoeff", &c.MonthCoeff},        {"reward/Coins", &r.Coins},
                  {"reward/Fuel", &r.Fuel},                         {"reward/Spins", &r.Spins},
                  {"reward/CoinsW", &r.CoinsW},                     {"reward/CoinsM", &r.CoinsM}};
    for (const auto& v : floats) {
        if (std::isfinite(*v.value) && *v.value >= 0) continue;
        report.push_back(std::string(v.name) + " is negative or not a number; read as 0");
        *v.value = 0;
    }
}

const ChallengesConfig& ChallengesConfig::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ChallengesConfig>(Config::LoadRelease<ChallengesConfig>(kAssetName));
    return *slot;
}

void ChallengesConfig::Reset() { Slot().reset(); }
