#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/WallClock.h"
#include "menus/rewards/cBarrel.h"

#include <optional>
#include <string>
#include <vector>

/// The fuel meter: races take fuel, one unit comes back per restore
/// interval of wall-clock time up to the maximum, packs and rewards add on
/// top. It lives on the persistent object "_gameEnergy" for the whole run
/// and keeps its amount and refill date in the progress's Game record.
class GameEnergyLogic : public engine::Component {
public:
    struct GameEnergy {
        int maximum = 50;
        int eachStart = 5;
        int restoreTime = 3;  ///< minutes per unit
        std::vector<int> values = std::vector<int>(5, 0);
        std::vector<int> prices = std::vector<int>(5, 0);
    };

    static constexpr const char* oldDateFormat = "dd.MM HH:mm:ss";
    static constexpr const char* dddateFormat = "yyyy.dd.MM HH:mm:ss";
    static constexpr const char* notificationName = "BarrelNotification";

    static GameEnergyLogic* instance();
    /// Makes sure the meter exists.
    static void Init() { instance(); }
    /// Replaces the meter by a new one that reads its tuning, the social id
    /// and the stored amount anew.
    static void Reset();

    int Energy() const;
    void Energy(int value);
    /// Enough fuel for one race start; always true with unlimited fuel.
    bool isEnoughForRace() const;
    /// Takes one race start's fuel; false (and nothing taken) when too little.
    bool GetFuelForRace();
    /// Adds fuel, beyond the maximum too; returns the new amount.
    int AddFuel(int amount);

    const std::vector<int>& Values() const { return energyConfig.values; }
    const std::vector<int>& Prices() const { return energyConfig.prices; }
    int GetEachStart() const { return energyConfig.eachStart; }
    int GetMaximum() const { return energyConfig.maximum; }
    float GetRestoreTime() const { return restoreTime; }
    double GetTotalTime() const { return timeSpan; }
    engine::DateTime nextFullBarrel();
    engine::DateTime lastAddedDate();
    void lastAddedDate(const engine::DateTime& value);
    /// Re-schedules the "tank is full" reminder.
    void AddNotificationOfFullBarrel(bool changed);

    std::string FuelTimer;
    bool isDebug = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Handle<GameEnergyLogic> _instance;

    float restoreTime = 10;
    Car2DCompomentsNamespace::cBarrel barrel;
    GameEnergy energyConfig;
    double timeSpan = 0;  ///< seconds since the refill date, as of the last refill check
    std::optional<engine::DateTime> p_lastDate;

    void StoreEnergy();
    double SecondsSinceLastAdded();
};
