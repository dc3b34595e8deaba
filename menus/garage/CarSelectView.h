#pragma once
// The car select screen of "CarSelect": one card per car with the car on
// show, its four bars and its cost or upgrade marks; the coin and fuel
// labels, Back, add-coins, the wheel-of-fortune button with its countdown,
// and the locked-car window that tells what a locked car still needs.
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/garage/CarSelectModel.h"
#include "menus/rewards/ShopWindowHost.h"
#include "vehicles/Car2DController.h"

#include <vector>

class CarPreviewImage;

class CarSelectView : public CarSelectModel {
public:
    using Obj = engine::Handle<engine::Object>;
    using ButtonH = engine::Handle<engine::Button>;
    using TextH = engine::Handle<engine::Text>;
    using ImageH = engine::Handle<engine::Image>;

    /// The name the locked-car window's opening and closing are traced under.
    static constexpr const char* kLockedWindowName = "LockedWindow";

    struct CarViewPanel {
        ImageH Back;
        /// Where the car on show stands, in the world.
        Obj CarSpawnPoint;
        float CarSize = 25;
        TextH CarNameTxt;
        ButtonH CarSellectBtn, CarBuyBtn;
        ImageH ItemHail, CarHail;
        Obj CoinsCostPanel;
        TextH CoinsTxt;
        Obj StarsCostPanel;
        TextH StarsCostTxt;
        Obj CupsCostPanel;
        TextH CupsCostTxt;
        /// A car not owned: its lock's marks, and the lock's progress as the
        /// locked window shows it (levels won in a row, tournament levels).
        Obj LockedMarks;
        Obj WonRunPanel;
        TextH WonRunTxt;
        Obj TournamentPanel;
        TextH TournamentTxt;
        TextH EngineText, RocketsText, TurboText, HealthText;
        Obj glowAnimation;
        engine::Handle<grumbold::Car2DController> controller;
        engine::Handle<engine::Animator> UpgradeAvailable;
        Obj CarUnlocked;
        /// Draws the car on its card at CarSize canvas units per world unit.
        engine::Handle<CarPreviewImage> preview;
        /// The filled bars beside the four numbers: engine, rockets, turbo, health.
        std::vector<ImageH> bars;
    };
    /// The value that fills each bar: engine, rockets, turbo, health.
    static constexpr int kBarFull[4] = {30, 30, 100, 15};
    struct LockerCarWindow {
        Obj Window, CompleteNemesis, NoEnoughtCups;
        TextH NemesisProgress, CupsCount, txtLevel;
        /// Car 1's coins, asked once its levels are won.
        TextH txtCoins;
        ButtonH close;
    };

    engine::Color Buyed{1, 1, 1, 1}, Closed{1, 1, 1, 1};
    ButtonH BackButton, AddCoinsButton;
    TextH coinsLabel;
    Obj infinityFuel;
    TextH FueLabel;
    Obj SmallInfoWindow, SmallInfoWindowBuyPreviousTexts, SmallInfoWindowEarnCoinsTexts;
    TextH SmallInfoWindowEarnTextLabel;
    LockerCarWindow LockedWindow;
    std::vector<CarViewPanel> CarsViews;
    ButtonH btnFortune;
    TextH fortuneTimer;
    engine::Handle<engine::Animator> cupsAnimator;

    void InitView() override;
    void NoEnoughtCups(int need, int have) override;
    void CompleatNemesis(int progress, int max) override;
    void TempRefresh() override;
    void ShowCoinsPanel() override { ShowBuyCanvasWindow(true); }
    void ShowBuyCanvasWindow(bool isCoins);

    void RefreshStats();
    void SpawnCar(int car, engine::Object* spawnPoint, float scale);
    void SetCoins(int coins);
    void SetFuel(const std::string& fuel);
    void OnBuyCar(int car);
    void OnSellectCar(int car);
    void OnShowCoinsPanelClick() { ShowCoinsPanel(); }
    void OnBack() { Back(); }
    /// The locked window's close control.
    void CloseLockedWindow();
    bool LockedWindowOpen() const;

    void OnDestroy() override;

protected:
    engine::Text* CupsLabel() override;
    engine::Animator* CupsAnimator() override { return cupsAnimator.Get(); }

private:
    void OpenLockedWindow(bool nemesis);
    ShopWindowHost shop_;
    bool lockedTraced_ = false;
};
