#pragma once
#include "core/data/LoadReport.h"
#include "core/xml/Record.h"

/// The challenges' tuning, the record "ChallengesConfig", read once: the
/// base goal per mission kind, how goals and rewards grow with the location
/// and the period, and the base rewards. A missing or unreadable record
/// gives the game's built-in copy.
struct ChallengesConfig {
    static constexpr const char* kAssetName = "ChallengesConfig";

    struct Currency {
        int SaltoColl = 0;    ///< flips
        int KilsColl = 0;     ///< kills
        int CoinsColl = 0;    ///< coins
        int DistansMetr = 0;  ///< read by no challenge
        int CubkiColl = 0;    ///< race wins
        static const XML::Record<Currency>& Fields();
        bool operator==(const Currency&) const = default;
    };
    struct coeff {
        float LocationCoeff = 0;  ///< growth per location rank
        float WeeklyCoeff = 0;
        float MonthCoeff = 0;
        static const XML::Record<coeff>& Fields();
        bool operator==(const coeff&) const = default;
    };
    struct Reward {
        float Coins = 0;  ///< daily coins
        float Fuel = 0;
        float Spins = 0;
        float CoinsW = 0;  ///< weekly coins
        float CoinsM = 0;  ///< monthly coins
        static const XML::Record<Reward>& Fields();
        bool operator==(const Reward&) const = default;
    };

    Currency Kilcist;
    coeff Coefficient;
    Reward reward;

    static const ChallengesConfig& instance();
    /// Forgets the loaded record (tests, a new data folder).
    static void Reset();

    /// Holds every goal, coefficient and reward to what the challenges can
    /// use (the table in ChallengesConfig.cpp): a goal of at least 1 and a
    /// reward above 0. A value outside takes the same value of `shipped`, or
    /// without it its range's end.
    static void CheckLoaded(ChallengesConfig& config, SerializableClasses::LoadReport& report,
                            const ChallengesConfig* shipped = nullptr);

    static const XML::Record<ChallengesConfig>& Fields();
    bool operator==(const ChallengesConfig&) const = default;
};
