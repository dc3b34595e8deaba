#pragma once
#include <string>

/// What the shop window's view asks of its rules.
class IShopWindowController {
public:
    virtual ~IShopWindowController() = default;
    /// A coin video has paid: the coin text and the host's callback.
    virtual void AddCoinsForVideo() = 0;
    /// A fuel video has paid: the fuel text, the fuel slots and the host's callback.
    virtual void AddFuelForVideo() = 0;
    virtual void OnCoinsButtonClick() = 0;
    virtual void OnFuelButtonClick() = 0;
    /// Closes the window and runs the host's callback.
    virtual void OnCloseButtonClick() = 0;
    virtual void OnCloseVideoWindowButtonClick() = 0;
    /// Buys the fuel pack whose number is the text (the pack button's object name).
    virtual void OnBuyFuelClick(const std::string& index) = 0;
};
