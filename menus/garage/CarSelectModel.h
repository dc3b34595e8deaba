#pragma once
// Car select's rules, "CarSelect": one record per car from the progress,
// the car's prices and its tuning data; which cars are owned, what each
// card offers and what a tap on a locked car does; car 1 bought for coins
// once pack 2 level 9 is won; the chosen car made the active one. The
// screen (CarSelectView) derives from it and overrides its hooks.
#include "core/data/ShopData.h"
#include "core/progress/ProgressManager.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Text.h"

#include <array>
#include <string>
#include <vector>

class CarSelectModel : public engine::Component {
public:
    static constexpr const char* kSceneName = "CarSelect";
    /// "CarSelectUnlockedClicked_<n>": owned car n has been chosen here.
    static constexpr const char* kUnlockedClickedPrefix = "CarSelectUnlockedClicked_";
    static constexpr int kCars = 5;
    /// The level whose win lets car 1 be bought: the Desert boss, pack 2 level 9.
    static constexpr int kPredatorPack = 2;
    static constexpr int kPredatorLevel = 9;
    /// The tournament levels whose completion grants car 4.
    static constexpr int kNemesisLevels = 9;

    struct CarInfoPanel {
        std::string Name;
        bool isBuyed = false;
        bool isUpgradeAvalible = false;
        bool isPurchaseAvalible = false;
        int CoinsPrice = 0;
        int StarsPrice = 0;
        int CupsPrice = 0;
        int EngineChar = 0;
        int RocketChar = 0;
        int TurboChar = 0;
        int HealthChar = 0;
    };

    std::vector<CarInfoPanel> CarsInfo;
    std::array<SerializableClasses::ShopData, kCars> PriceData;
    int _totalStars = 0;
    int _totalCups = 0;

    // -- the screen's hooks --
    virtual void InitView() {}
    virtual void NoEnoughtCups(int /*need*/, int /*have*/) {}
    virtual void CompleatNemesis(int /*progress*/, int /*max*/) {}
    virtual void TempRefresh() {}
    virtual void ShowCoinsPanel() {}
    virtual void ShowEarnStarsWindow(int /*stars*/) {}

    /// The car records of the progress store, index = car number.
    std::vector<ProgressManager::CarUpgrades>& CarUpgrades() const { return ProgressManager::instance().cars(); }

    /// Missions won over packs 1 to 5 (levels 1 to 13).
    int TotalStars();
    void TotalStars(int value) { _totalStars = value; }
    /// First places over the same levels.
    int TotalCups();
    void TotalCups(int value) { _totalCups = value; }
    int TotalCoins() const;

    void AutoInit();
    void UpdateInfo();
    /// Any level, decal or ram of the car the coins can buy.
    bool isUpgradeAvalible(int car);
    /// The card's mark that the car can be bought: its lock's goal is met.
    bool isPurchaseAvalible(int car);
    /// The four bars of the car's card from its start values, upgrade table and levels.
    void GetCarChar(CarInfoPanel& info, int car);
    /// Buys car 1 on entry once its level is won and the coins cover it.
    void CheckAutoBuy();
    /// A tap on a locked car. With the debug bar open, car 1 is offered for
    /// nothing in a debug dialog.
    void BuyCar(int car);
    /// A tap on a car: an owned one becomes the active car and the garage opens.
    void CarSellected(int car);
    /// A rewarded video's answer: 500 coins when it was watched.
    void cbShowVideoInster(bool success);
    void Back();

    /// Pack 2 level 9 is won (mission or first place): car 1 can be bought.
    static bool PredatorUnlocked();
    /// The displayed number of the last level of the unbroken run of won
    /// levels from the first (levels 1 to 9 of pack 1, then of pack 2).
    static int WonRun();
    /// The tournament levels 1 to 9 completed.
    static int NemesisProgress();

    /// The cup animation of car 1's card (one real second after entry).
    engine::Routine waitAndAnimateCups(bool onlyLoop);
    /// The label counts "{value}/{max}" from `from` to `to`, four frames a step.
    static engine::Routine AnimateText(engine::Handle<engine::Text> label, int from, int to, int max);

    void Start() override;

protected:
    /// Car 1's cup label, which the cup animation counts up.
    virtual engine::Text* CupsLabel() { return nullptr; }
    virtual engine::Animator* CupsAnimator() { return nullptr; }

private:
    void BuyPredator(bool makeActive);
    /// The debug dialog's purchase: the car owned and active, no coins taken.
    void GrantCar(int car);
};
