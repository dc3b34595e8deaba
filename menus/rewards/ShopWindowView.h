#pragma once
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/animation/Tween.h"
#include "menus/gallery/VideoRewards.h"
#include "menus/rewards/IShopWindowView.h"

#include <array>
#include <string>
#include <vector>

/// The shop window's widgets in the scene "ShopCanvasWindow": the coins tab
/// (a rewarded video for coins) and the fuel tab (three packs for coins, a
/// video for fuel, and the refill countdown in place of the first pack while
/// the tank refills). Every frame, shown or not, it refreshes the fuel text,
/// the countdown and the two video offers' cool-downs.
class ShopWindowView : public engine::Component, public IShopWindowView {
public:
    enum class VideoState { Default = 0, Coins = 1, Fuel = 2 };

    engine::Handle<engine::Object> _mainPanel;  ///< carries an animator with the triggers "IN" and "OUT"
    engine::Handle<engine::Object> _getCoinsContent, _getFuelContent;
    engine::Handle<engine::Button> _showGetCoinsBtn, _showGetFuelBtn;
    /// Has a child "Art" with the icons "coins" and "fuel".
    engine::Handle<engine::Button> _showCoinsFuelNewButton;
    engine::Handle<engine::Button> _closeBtn;
    /// Entry 0: the coins one coin video pays.
    std::vector<engine::Handle<engine::Text>> _currencyPacksAmount;
    /// Entry 0: the coin video.
    std::vector<engine::Handle<engine::Button>> _buyCoinsBtns;
    /// Pack 1, the fuel video, pack 3, pack 4; a pack button's object name is its pack number.
    std::vector<engine::Handle<engine::Button>> _buyFuelBtns;
    engine::Handle<engine::Button> _fuelTimerBtn;
    engine::Handle<engine::Button> _closeVideoWindowBtn;
    /// The fuel amount by each fuel button, same entries as _buyFuelBtns.
    std::vector<engine::Handle<engine::Text>> _fuelValues;
    engine::Handle<engine::Text> _fuelText, _coinsText;
    /// Filled: the progress towards the next refill unit.
    engine::Handle<engine::Image> _jerrycanFill;
    /// Entry 1 plays with the coins tab, entry 0 with the fuel tab.
    std::array<engine::Handle<engine::TweenScale>, 2> _tweenIcons;
    engine::Handle<engine::Object> _videoWindow;
    engine::Color Pressed{0, 1, 0, 1};
    engine::Color Original{0, 0, 1, 1};
    int _coinsBtnPosX = 554, _fuelBtnPosX = 554, _pressFuelBtnPosX = 460, _pressCoinsBtnPosX = 460;
    engine::Handle<engine::Object> CoinsVideoTextObj, CoinsVideoTimerObj, FuelVideoTextObj, FuelVideoTimerObj;
    engine::Color FuelActiveBtnColor{0.36f, 0.8f, 0.25f, 1};
    engine::Color FuelInActiveBtnColor{0.55f, 0.55f, 0.55f, 1};
    bool isCoins = true;
    VideoState videoState = VideoState::Default;

    // -- IShopWindowView --
    void Init(IShopWindowController* controller) override;
    void ShowCoins() override;
    void ShowFuel(bool isFull) override;
    void ShowMainPanel(bool isEnergyFull, int currency, bool isCoinsPanel) override;
    void HideMainPanel() override;
    void RefreshFuelText(const std::string& count) override;
    void RefreshCoinsText(int count) override;
    void RefreshFuelItems() override;
    void SetFuelsButtonActive(bool active) override;
    void SetFirstFuelItem(bool isFull) override;
    void SetVideoWindow(bool turn) override;

    engine::Object* MainPanel() const { return _mainPanel.Get(); }
    /// The end of the panel's animation: after a close has started, the panel hides.
    void EndAnim();
    /// The refill countdown is on display.
    bool restoreFuel() const { return _restoreFuel; }
    IShopWindowController* controller() const { return controller_; }
    /// A model that goes away leaves the view without rules.
    void ForgetController(IShopWindowController* controller);

    void ShowVideoForCoins();
    void ShowVideoForFuel();
    /// The rewarded video's answer: pays on success, else nothing.
    void Vantor_OnFyberClosed(bool success);
    /// The switch to the other tab.
    void ChangeContentButton();

    void Update() override;
    /// A panel still open when its scene goes is traced closed.
    void OnDestroy() override;

    /// The names the panels' opening and closing are traced under.
    static constexpr const char* kCoinsPanelName = "ShopCoins";
    static constexpr const char* kFuelPanelName = "ShopFuel";

private:
    /// Traces the panel now shown (none: the window closed) when it changes.
    void TracePanel(const char* name);
    std::string tracedPanel_;
    void AttachButtonEvents();
    void SetMainPanel(bool direction, bool isEnergyFull, bool isCoinsPanel);
    void SwitchMainPanelBtns(bool coinsShown);
    void PlayTweenIcon(bool coinsShown);
    void RefreshCoinsPrices();
    void VideoDisplay(VideoRewards::Kind kind, engine::Button* button, engine::Object* watchLabel,
                      engine::Object* countdownLabel);
    void AskForVideo(VideoState state);

    IShopWindowController* controller_ = nullptr;
    bool _restoreFuel = false;
    bool _direction = false;
    bool eventsAttached_ = false;
    engine::Handle<engine::Object> goFuel, goCoins;
    float fuelFontSize_ = 0;  // the counter's own size, before the unlimited sign enlarged it
};
