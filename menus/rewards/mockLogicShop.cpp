/*
 * Draws two debug buttons and turns the hosted shop window to the tab asked for, doing nothing
 * without a model.
 */
#include "menus/rewards/mockLogicShop.h"

#include "engine/imgui/Gui.h"

void mockLogicShop::ShowCoinsPanel() {
    if (auto* m = host_.model()) m->ShowCoins();
}

void mockLogicShop::ShowFuelPanel() {
    if (auto* m = host_.model()) m->ShowFuel();
}

void mockLogicShop::OnGUI() {
    if (engine::GUI::Button({10, 10, 80, 50}, "getCoins")) ShowCoinsPanel();
    if (engine::GUI::Button({100, 10, 80, 50}, "getFuel")) ShowFuelPanel();
}
