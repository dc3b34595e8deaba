#pragma once
#include "engine/scene/Component.h"
#include "menus/rewards/ShopWindowHost.h"

/// A stand-alone host for trying the shop window: it loads the window on its
/// first frame without showing it, and two debug buttons, "getCoins" and
/// "getFuel", turn it to a tab.
class mockLogicShop : public engine::Component {
public:
    ShopWindowModel* model() const { return host_.model(); }

    void ShowCoinsPanel();
    void ShowFuelPanel();

    void Start() override { host_.Load(*this); }
    void OnGUI() override;

private:
    ShopWindowHost host_;
};
