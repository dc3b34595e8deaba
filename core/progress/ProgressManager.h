#pragma once
// The player's whole persisted progress: purse, cars, levels, settings,
// challenges, notifications, social and tutorial markers. Every screen and the
// race reach it through ProgressManager::instance(), change its records in
// place and save it with SaveAll (the game manager does on every state change).
#include "core/data/CarData.h"
#include "core/data/ShopData.h"
#include "core/progress/CarUpgrades.h"
#include "core/progress/Facebook.h"
#include "core/progress/Game.h"
#include "core/progress/Levels.h"
#include "core/progress/Notifications.h"
#include "core/progress/ProgressBase.h"
#include "core/progress/Review.h"
#include "core/progress/Settings.h"
#include "core/progress/Tutorial.h"

#include <vector>

class ProgressManager : public ProgressBase<ProgressManager> {
public:
    using Game = progress::Game;
    using Statistics = progress::Statistics;
    using CarUpgrades = progress::CarUpgrades;
    using Levels = progress::Levels;
    using PackInfo = progress::PackInfo;
    using LevelInfo = progress::LevelInfo;
    using Review = progress::Review;
    using Settings = progress::Settings;
    using ForChalenges = progress::ForChalenges;
    using Notifications = progress::Notifications;
    using Notification = progress::Notification;
    using Facebook = progress::Facebook;
    using Tutorial = progress::Tutorial;

    /// The argument of Save; it does not narrow what is saved.
    enum class SaveType { Game = 0, CarUpgrades = 1, Levels = 2, Settings = 3, Review = 4, Tutorial = 5 };

    /// A new profile; also writes "noads" = 1 (no flush).
    ProgressManager();

    // Each getter returns the record to change in place; each setter replaces
    // the record and writes its entry (no flush).
    /// After bringing `boughtCars` to five entries.
    Game& game();
    void game(const Game& value);
    /// After the ram repair of every car; writes the car array.
    std::vector<CarUpgrades>& cars();
    void cars(const std::vector<CarUpgrades>& value);
    /// The record of the active car, after its ram repair.
    CarUpgrades& Car();
    /// The car record at index i. Outside the array: logged, a detached record.
    CarUpgrades& GetCar(int i);
    Levels& levels() { return p_levels; }
    void levels(const Levels& value);
    Review& review() { return p_review; }
    void review(const Review& value);
    Settings& settings() { return p_settings; }
    void settings(const Settings& value);
    Notifications& notifications() { return p_notifications; }
    void notifications(const Notifications& value);
    Facebook& facebook() { return p_facebook; }
    void facebook(const Facebook& value);
    Tutorial& tutorial() { return p_tutorial; }
    void tutorial(const Tutorial& value);

    /// Writes all eight records and flushes the store.
    static void SaveAll();
    static void Save(SaveType) { SaveAll(); }
    /// Deletes every store entry (every key of the game), returns every record
    /// to a new profile and writes "noads" = 1 again. Saves no record.
    static void Reset();

    // Level progression, on the active pack and level.
    /// Opens what winning the active level unlocks, then saves everything.
    static void OpenNextLevel();
    /// Moves the active level on when it is complete, then saves everything.
    static void SetNextLevelAsCurrent();
    /// Opens every pack and level; writes the levels record.
    static void OpenAllLevels();

    static const std::vector<PersistedField<ProgressManager>>& PersistedFields();
    /// Repairs what a damaged store can leave out of range.
    void OnLoaded();
    /// The upgrade table "CarSettings<car>" the stored levels are checked
    /// against; none when it cannot be read.
    static const SerializableClasses::CarData* CarTable(int car);
    /// The shipped garage price table "ShopPricesCar<car>" the stored levels
    /// are checked against; none when it cannot be read.
    static const SerializableClasses::ShopData* PriceTable(int car);

private:
    Game p_game;
    std::vector<CarUpgrades> p_cars = std::vector<CarUpgrades>(Game::kCarCount);
    Levels p_levels;
    Review p_review;
    Settings p_settings;
    Notifications p_notifications;
    Facebook p_facebook;
    Tutorial p_tutorial;

    CarUpgrades outsideCar_;
};
