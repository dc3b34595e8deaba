#pragma once
#include "core/progress/ProgressManager.h"
#include "engine/scene/Handle.h"
#include "menus/rewards/IShopWindowController.h"
#include "menus/rewards/IShopWindowView.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

/// The shop window's rules: the tabs, buying fuel packs for coins, closing,
/// and the host's callback, run after every change the window makes and on
/// close. A host builds it once over the view of the scene
/// "ShopCanvasWindow" and opens it with ShowMainPanel.
class ShopWindowModel : public IShopWindowController {
public:
    using Callback = std::function<void(ProgressManager::Game&)>;

    /// Keeps the view and initialises it with this model.
    explicit ShopWindowModel(IShopWindowView* view);
    ~ShopWindowModel() override;
    ShopWindowModel(const ShopWindowModel&) = delete;
    ShopWindowModel& operator=(const ShopWindowModel&) = delete;

    /// Opens the window on the coins tab (isCoins) or the fuel tab, showing
    /// the record's coins; with unlimited fuel the packs are greyed and the
    /// fuel reads "∞". Hosts pass the progress store's own Game record.
    void ShowMainPanel(bool isCoins, ProgressManager::Game& gameProgress, Callback callback);
    /// The tank is at (or above) its maximum.
    bool CheckFuel() const;
    void ShowCoins();
    void ShowFuel();

    void AddCoinsForVideo() override;
    void AddFuelForVideo() override;
    void OnCoinsButtonClick() override;
    void OnFuelButtonClick() override;
    void OnCloseButtonClick() override;
    void OnCloseVideoWindowButtonClick() override;
    void OnBuyFuelClick(const std::string& index) override;

    IShopWindowView* view() const;

private:
    /// The record in use: the host's, or the store's own before a host has opened the window.
    ProgressManager::Game& game() const;
    void RunCallback();

    ProgressManager::Game* _gameProgress = nullptr;
    Callback _callBack;
    IShopWindowView* view_ = nullptr;
    // The view lives in a scene; the model checks it is still there before every use.
    engine::Handle<engine::Component> viewComponent_;
    bool viewIsComponent_ = false;
};
