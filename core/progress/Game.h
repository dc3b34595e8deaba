#pragma once
// The player's purse, garage ownership and lifetime counters.
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace progress {

/// Lifetime counters.
struct Statistics {
    int killsByRocket = 0;
    int flipsDone = 0;
    bool tournamentWon = false;
    int coinsEarned = 0;
    int killsByRam = 0;
    int totalKills = 0;

    static const XML::Record<Statistics>& Fields();
};

struct Game {
    static constexpr int kCarCount = 5;

    bool foundProgress = true;
    bool loginToGp = false;
    int losePodryad = 0;
    bool loseBoss = false;
    int freespins = 0;
    bool useBoosterVideo = false;
    int realActiveCar = 0;
    int activeCar = 0;  ///< the car of the next race, 0..4
    int activeTurnireCar = 0;
    int currency = 0;
    int energy = 0;
    double bitcoins = 0;
    double bitcoinsValue = 1;
    int numStateBitCoins = 1;
    bool activeLevelSelected = false;
    bool isInfinite = true;
    std::string lastAddedDate;  ///< the fuel meter's refill date, "yyyy.dd.MM HH:mm:ss"
    bool turnireShowed = false;
    bool bonusCarAdded = false;
    bool gameCenterCheckedCloudSave = false;
    std::vector<bool> boughtCars{true, false, true, true, false};  ///< by car number
    Statistics statistics;

    /// Brings `boughtCars` to one entry per car (new entries false) and saves
    /// the record when it had to.
    void CheckUpdate();

    static const XML::Record<Game>& Fields();
};

}  // namespace progress
