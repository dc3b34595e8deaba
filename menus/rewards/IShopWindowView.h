#pragma once
#include <string>

class IShopWindowController;

/// What the shop window's rules ask of its widgets.
class IShopWindowView {
public:
    virtual ~IShopWindowView() = default;
    /// Hides the panel, keeps the controller and wires the buttons (once).
    virtual void Init(IShopWindowController* controller) = 0;
    virtual void ShowCoins() = 0;
    virtual void ShowFuel(bool isFull) = 0;
    virtual void ShowMainPanel(bool isEnergyFull, int currency, bool isCoinsPanel) = 0;
    virtual void HideMainPanel() = 0;
    virtual void RefreshFuelText(const std::string& count) = 0;
    virtual void RefreshCoinsText(int count) = 0;
    virtual void RefreshFuelItems() = 0;
    virtual void SetFuelsButtonActive(bool active) = 0;
    virtual void SetFirstFuelItem(bool isFull) = 0;
    virtual void SetVideoWindow(bool turn) = 0;
};
