#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>

class MenuView;

/// The older main menu (scene "Menu", which no screen of the game opens):
/// Play leads to the level gallery, Shop to car select, both through the
/// transit scene. On its first frame it switches the state to Menu and, when
/// a daily bonus waits, asks for the daily bonus window half a second later.
class MenuModel : public engine::Component {
public:
    engine::Handle<MenuView> menuView;
    /// Whether a daily bonus waits; none means it does not.
    std::function<bool()> isDailyBonusAvailable;

    void OnButtonPlayClick();
    void OnButtonShopClick();
    /// Asks for the daily bonus window; the request has no effect of its own.
    void ShowDailyBonus();

    void Start() override;
    /// How often the window was asked for.
    int dailyBonusRequests() const { return dailyBonusRequests_; }

private:
    engine::Routine Opening();
    int dailyBonusRequests_ = 0;
};

/// The menu's view: the link back to its model, and nothing else.
class MenuView : public engine::Component {
public:
    engine::Handle<MenuModel> model;
};

/// The scene "Menu": the backdrop, the logo, Play and Shop.
void BuildMenu(engine::World& w);
