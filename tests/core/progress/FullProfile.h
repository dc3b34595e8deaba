/*
 * Overwrites all eight parts of a progress record, from the game counters to the tutorial, through
 * the accessors of the ProgressManager it is given. It changes memory only: the caller decides
 * when to save. Apart from the few numbers built from n the values are constants, so two fresh
 * records filled with the same n can be compared as stored text.
 */
#pragma once
// A profile with every field away from its default: the golden texts, the
// two-process test and the crash test use it.
#include "core/progress/ProgressManager.h"

namespace progress_test {

/// Fills the progress record; `n` varies every counter, so saves of different
/// n can be told apart.
inline void FillProfile(ProgressManager& pm, int n = 1) {
    auto& g = pm.game();
    g.foundProgress = false;
    g.loginToGp = true;
    g.losePodryad = 2;
    g.loseBoss = true;
    g.freespins = 3;
    g.useBoosterVideo = true;
    g.realActiveCar = 4;
    g.activeCar = 1;
    g.activeTurnireCar = 4;
    // The crash test reads n back as currency - 1000: a stored 1007 means profile 7, and its child
    // goes on with 8. Changing the base here breaks that count.
    g.currency = 1000 + n;
    g.energy = 25;
    g.bitcoins = 12.75;
    g.bitcoinsValue = 0.1;
    g.numStateBitCoins = 3;
    g.activeLevelSelected = true;
    g.isInfinite = false;
    // Year, day, month: the 14 is the day and 03 is March, unlike the month-first dates in the
    // settings below.
    g.lastAddedDate = "2024.14.03 09:26:53";  // the fuel meter's form
    g.turnireShowed = true;
    g.bonusCarAdded = true;
    g.gameCenterCheckedCloudSave = true;
    g.boughtCars = {true, true, true, true, true};
    // The values are matched to members by position, so reordering the members of the struct
    // changes what is stored.
    g.statistics = {11, 12, true, 13 + n, 14, 15};

    for (int c = 0; c < 5; ++c) {
        auto& car = pm.GetCar(c);
        // Armor rises from 1 to 5 while the engine falls from 5 to 1, so records stored under the
        // wrong car index show up.
        car.armorActLev = c + 1;
        car.engineActLev = 5 - c;  // within the garage's prices (levels 0..5)
        car.nitroActLev = 3;
        car.activeWheel = 2;
        car.boughtWheels = 4;
        car.activeAbsorber = 1;
        car.boughtAbsorbers = 2;
        car.activeWeapon = 5;
        car.boughtWeapons = 5;
        car.activeColor = 7;
        car.boughtColors = {true, true, false, false, true, false, false, true};
        car.activeDecal = 2;
        car.boughtDecals = {false, true, true, false};
        car.activeRam = 1;
        car.ramSkiner = {1, -1, 1, -1};
    }

    auto& lv = pm.levels();
    lv.isTurnire = true;
    lv.activePack = 3;
    lv.activeLevel = 11;
    lv.totalStarts = 40 + n;
    lv.animatedCups = 6;
    for (int p = 1; p <= 5; ++p) {
        auto& pack = lv.Pack(p);
        pack.isOpen = p <= 3;
        pack.packAnimed = p == 2;
        for (int l = 1; l <= 12; ++l) {
            auto& level = pack.Level(l);
            // Packs 1 and 2 are open and complete to the last level. In packs 3 to 5 levels 1..10
            // are complete, 11 is open but not complete, and 12 is closed, which fits the active
            // level 11 of pack 3 set above.
            level.isOpen = p < 3 || l <= 11;
            level.isComplete = p < 3 || l <= 10;
            level.isMissionWin = (l % 2) == 0;
            level.isFirstPlace = (l % 3) == 0;
            level.isMissionAnimated = l == 1;
            level.isFirstPlaceAnimated = l == 2;
            level.backgroundAnimed = l == 3;
        }
    }

    pm.review() = {true, true, true, true};

    auto& s = pm.settings();
    s.showGDPRads = true;
    s.GDPRads = "0";
    s.isMusic = false;
    s.isSound = false;
    s.isLeftHanded = false;
    s.isExtraControlls = true;
    s.isGhost = false;
    s.isTilt = true;
    s.timerForRuby = "01/02/2024 03:04:05";
    s.timerForFuel = "12/31/2023 23:59:59";
    s.CollReclamForRuby = 2;
    s.CollReclamForFuel = 1;
    s.chalengesStart = true;
    s.StartDailt = true;
    s.StartWeek = true;
    s.StartMonth = true;
    // Indexes the three daily entries below from 0, so 2 is the last. Loading resets a value
    // outside 0..2 to 0, and the profile would no longer come back as it was saved.
    s.forDailyStart = 2;
    using RT = ChallengesItem::RewardType;
    using MT = ChallengesItem::MissionType;
    s.dailyChal = {{RT::Fuel, MT::Flips, 1, 2, 3, 4, true, 50, 10},
                   {RT::Spin, MT::Cubki, 0, 0, 0, 1, false, 1, 3},
                   {RT::Coin, MT::Kills, 5, 0, 0, 0, false, 200, 5 + n}};
    s.weekChal = {RT::Spin, MT::Kills, 7, 0, 0, 0, false, 2, 20};
    s.monthChal = {RT::Fuel, MT::Coins, 0, 0, 900, 0, true, 30, 1000};
    s.TimerDaily = "06/01/2024 00:00:00";
    s.TimerWeek = "05/27/2024 00:00:00";
    s.TimerMonth = "05/01/2024 00:00:00";
    s.StartMissionsCoin = true;
    s.StartMissionsKils = true;
    s.StartMissionsFlips = true;
    s.StartMissionsCups = true;

    auto& notes = pm.notifications();
    notes.notifications = {{"fuel_full", 7}, {"daily_gift", 8}};

    pm.facebook() = {"1234567890", 1, 2};
    pm.tutorial() = {1, 1};
}

}  // namespace progress_test
