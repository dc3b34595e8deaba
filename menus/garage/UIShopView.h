#pragma once
// The garage screen of "ShopNew 2": six upgrade rows with their lamps,
// prices and buy buttons, the ram and decal tiles, the coin and fuel
// labels, Play, Play for a video, Levels and Back, the wheel-of-fortune
// button with its countdown, the shop tutorial's hint, and the player's car
// standing on a stand, dressed in its upgrades and jolted by each purchase.
#include "engine/physics/HingeJoint.h"
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/garage/UIShopModel.h"
#include "menus/rewards/ShopWindowHost.h"
#include "vehicles/Car2DController.h"

#include <vector>

class CarPreviewImage;

class UIShopView : public UIShopModel {
public:
    using Obj = engine::Handle<engine::Object>;
    using ButtonH = engine::Handle<engine::Button>;
    using TextH = engine::Handle<engine::Text>;

    /// One upgrade row.
    struct Upgrade {
        ButtonH Upg;
        Obj ActiveBtn, DisActiveBtn;  ///< the buy button's look when affordable, and when not
        std::vector<Obj> Points;      ///< one lamp per level
        Obj PricePanel, UpgradetPanel;  ///< the price tag; the fully-upgraded mark
        TextH Price;
    };
    /// One ram tile: tile n is ram n.
    struct Ram {
        ButtonH Buy;
        Obj Avalible, Activated;  ///< can-buy and fitted marks
        std::vector<Obj> Cars;    ///< the ram's picture on each car, by car number
        Obj PricePanel;
        TextH Price;
    };
    /// One decal tile: tile n is decal n.
    struct Decal {
        bool Blocked = false;  ///< the decal is not offered for this car
        ButtonH Buy;
        Obj Avalible, Activated;
        std::vector<Obj> Cars;
        Obj PricePanel;
        TextH Price;
    };

    Obj TutorialGO;
    std::vector<Obj> CarNames;
    ButtonH BackButton, AddCoinsButton, Race, RACEAD, Levels;
    TextH coinsLabel;
    Obj infinityFuel;
    TextH FueLabel;
    engine::Color Avalible{1, 1, 1, 1}, NotAvalible{1, 1, 1, 1}, Active{1, 1, 1, 1};
    bool Inited = false;
    /// Switched on by every redraw after the first (they play once and go out).
    std::vector<Obj> UpgradeEffect;
    Upgrade Engine, Nitro, Armor, Wheels, Rockets, Absorb;
    /// Where the car stands, in the world.
    Obj CarSpawn;
    /// The stand's joints that hold the car.
    std::vector<engine::Handle<engine::HingeJoint>> Joints;
    engine::Handle<grumbold::Car2DController> Controller;
    float Scale = 1.5f;
    std::vector<Ram> Rams;
    std::vector<Decal> Decals;
    ButtonH btnFortune;
    TextH fortuneTimer;
    /// Draws the car on the screen, at `previewScale` canvas units per world
    /// unit times `Scale`.
    engine::Handle<CarPreviewImage> CarPreview;
    float previewScale = 34;
    /// What holds the drawn car and its stand: it takes the car's scale on
    /// narrow screens (0.85 below 3:2).
    Obj CarStage;
    /// The stand's picture and its floor in the world, moved under the
    /// car's wheels once the car is placed.
    Obj StandPicture, StandFloor;

    void InitView() override;
    /// Redraws every row and tile, the labels and the car, then saves.
    void RefreshStats() override;
    void ShowCoinsPanel(bool isCoins) override;
    void OnShowCoinsPanelClick(bool isCoins) { ShowCoinsPanel(isCoins); }
    void ShowBuyCanvasWindow(bool isCoins) { ShowCoinsPanel(isCoins); }

    void SpawnCar(int carNum, engine::Object* parent, float scale);
    /// Jolts the car (after the first redraw) and dresses it in its upgrades.
    void RefreshCar();
    void TempRefresh();
    void SetCoins(int coins);
    void SetFuel(const std::string& fuel);
    void CheckTutorial();
    void TutorialClick();
    void OnRace() { OnPlayBtnClick(); }
    void OnLevels();
    void OnBack() { Back(); }
    void OnBtnMoreGamesClick() {}

    /// The car's scale on this screen: the scale it was placed with (`Scale`
    /// before it is placed), less on a screen narrower than 3:2.
    float CarScale() const;
    /// The masses of the car on the stand, its body and each wheel.
    static constexpr float kStandBodyMass = 175, kStandWheelMass = 125;
    ShopWindowHost& shopWindow() { return shop_; }

    void LateUpdate() override;

private:
    void DrawRow(Upgrade& row, garage::Family family);
    void DrawRam(Ram& tile, int n);
    void DrawDecal(Decal& tile, int n);
    void DrawBlocked(Decal& tile);
    void Tint(std::vector<Obj>& pictures, const Obj& avalible, const Obj& activated, bool blocked);
    void WireButtons();
    void ShowPlayButtons();
    /// 0.85 on a screen narrower than 3:2, else 1.
    float NarrowScreenFactor() const;

    ShopWindowHost shop_;
    float spawnedScale_ = 0;  ///< the scale SpawnCar placed the car with
};
