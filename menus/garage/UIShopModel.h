#pragma once
// The garage's rules, "ShopNew 2": coins buy the active car the next level
// of one of its six upgrade families, a ram or a decal; Play starts the
// chosen level's race; the store is saved on every redraw. The screen
// (UIShopView) derives from it and overrides its hooks.
#include "core/data/ShopData.h"
#include "core/progress/ProgressManager.h"
#include "engine/scene/Component.h"
#include "menus/garage/UpgradeFamily.h"

#include <optional>
#include <string>

class UIShopModel : public engine::Component {
public:
    static constexpr const char* kSceneName = "ShopNew 2";
    /// The integer preference of the one-time "first_upgrade" event.
    static constexpr const char* kFirstUpgradeKey = "fisrtUpgrade";
    /// Real seconds between Play's payment and the race's engine sound and load.
    static constexpr float kStartRaceWait = 0.5f;

    struct CarInfoPanel {
        std::string Name;
        /// The car whose record the garage edits.
        int car = 0;
        SerializableClasses::ShopData PriceData;
        /// The car's record as the progress store holds it: edits to it are
        /// edits of the stored progress.
        ProgressManager::CarUpgrades& CarUpgrades() const { return ProgressManager::instance().GetCar(car); }
    };

    int _totalStars = 0;
    CarInfoPanel CarInfo;

    // -- the screen's hooks --
    virtual void InitView() {}
    virtual void ShowCoinsPanel(bool /*isCoins*/) {}
    virtual void ShowEarnStarsWindow(int /*stars*/) {}
    /// Saves the store; the screen redraws first.
    virtual void RefreshStats();

    int TotalCoins() const;
    void TotalCoins(int coins);
    int CurrentCar() const;
    /// "monstro", "predator", "alien", "dragon", "defender"; empty for another number.
    std::string ActiveCarName() const;
    /// The stars (missions won) of packs 1 to 4.
    int TotalStars();

    /// Loads the active car's prices and binds its record.
    void AutoInit();

    /// The next level exists and the coins cover it.
    bool CanUpgrade(garage::Family family) const;
    /// Buys the family's next level; short of coins it opens the shop
    /// window's coins panel. True when coins were spent.
    bool Upgrade(garage::Family family);
    bool CanEngineUpgrade() const { return CanUpgrade(garage::Family::Engine); }
    bool CanHealthUpgrade() const { return CanUpgrade(garage::Family::Armor); }
    bool CanNitroUpgrade() const { return CanUpgrade(garage::Family::Nitro); }
    bool CanWheelsUpgrade() const { return CanUpgrade(garage::Family::Wheels); }
    bool CanRocketsUpgrade() const { return CanUpgrade(garage::Family::Weapons); }
    bool CanAbsorbUpgrade() const { return CanUpgrade(garage::Family::Absorbers); }
    bool EngineUpgrade() { return Upgrade(garage::Family::Engine); }
    bool HealthUpgrade() { return Upgrade(garage::Family::Armor); }
    bool NitroUpgrade() { return Upgrade(garage::Family::Nitro); }
    bool WheelsUpgrade() { return Upgrade(garage::Family::Wheels); }
    bool RocketsUpgrade() { return Upgrade(garage::Family::Weapons); }
    bool AbsorbUpgrade() { return Upgrade(garage::Family::Absorbers); }

    /// Ram num exists and the coins cover it (owned or not).
    bool CanRamUpgrade(int num) const;
    bool RamUpgrade(int num);
    /// Decal num exists, is not owned and the coins cover it.
    bool CanDecalUpgrade(int num) const;
    /// Buys decal num, or fits it for nothing when it is owned.
    bool DecalUpgrade(int num);

    /// Play (and the tournament's Play for a video): the active level's race,
    /// loaded kStartRaceWait real seconds after it is paid for.
    void OnPlayBtnClick();
    /// The active level's race scene, "<pack>_<base level>" (a 0 counts as
    /// 1); none when "LevelData" has no such level.
    static std::optional<std::string> RaceScene();
    /// To the gallery when a tournament level is chosen, else to car select.
    void Back();
    void SendFirstUpgrade();
    /// The levels bought over the cars that count for the mechanic
    /// achievements: car 0's, and what owned cars 1 and 4 have beyond what
    /// they come with.
    static int UpgradesTotal();
    void CheckUpgradesAchievements();

    void Start() override;

private:
    /// What every purchase does after the coins are taken.
    void Bought(const char* sound);
    bool launching_ = false;
};
