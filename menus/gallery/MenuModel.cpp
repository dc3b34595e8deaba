/*
 * Runs a menu screen with two buttons and a delayed request for the daily bonus window. BuildMenu
 * creates the objects, links model and view to each other and gives the model its bonus test;
 * Start then launches Opening as a routine. The clicks go from the buttons to the model, which
 * asks GameManager to load the next scene.
 */
#include "menus/gallery/MenuModel.h"

#include "core/game/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/widgets/PushBtn.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"

void MenuModel::OnButtonPlayClick() {
    if (auto* gm = GameManager::instance()) gm->LoadLevel("Levels", true);
}

void MenuModel::OnButtonShopClick() {
    if (auto* gm = GameManager::instance()) gm->LoadLevel("CarSelect", true);
}

void MenuModel::ShowDailyBonus() {
    ++dailyBonusRequests_;
    engine::Log::Info("menu: the daily bonus window is asked for");
    DailyBonusCanvasModel::Show();
}

void MenuModel::Start() { StartRoutine(Opening()); }

engine::Routine MenuModel::Opening() {
    if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Menu);
    // The function object is tested before it is called, because calling an empty std::function
    // throws.
    if (!isDailyBonusAvailable || !isDailyBonusAvailable()) co_return;
    // Counted from this frame on, in real frame time: the menu may open with time stopped.
    double remaining = 0.5;
    for (;;) {
        // The subtraction comes before the wait, so the starting frame counts too: with frames of
        // 0.25 s the first pass leaves 0.25 and waits, the second reaches 0 and ends the loop.
        remaining -= world().time().unscaledDeltaTime;
        if (remaining <= 0) break;
        co_await engine::NextFrame();
    }
    ShowDailyBonus();
}

namespace {

/// The menu's column grows on a portrait screen, which has the width of a
/// landscape one and much more height.
class MenuColumnFit : public engine::Component {
public:
    void LateUpdate() override {
        const auto& screen = world().screen();
        // Chosen anew each frame, so a turned screen is followed; a square one counts as
        // landscape. At 1.7 the 600 x 560 column covers 1020 x 952.
        const float scale = screen.height > screen.width ? 1.7f : 1.0f;
        transform().SetLocalScale({scale, scale});
    }
};

}  // namespace

void BuildMenu(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* root = build::Canvas(w, "CanvasMenu", 1);
    auto* view = root->AddComponent<MenuView>();
    auto* canvas = build::Rect(w, "column", root, {0, 0}, {600, 560});
    canvas->AddComponent<MenuColumnFit>();
    auto* model = w.CreateObject("MenuModel")->AddComponent<MenuModel>();
    model->menuView = view;
    view->model = model;
    model->isDailyBonusAvailable = [] { return DailyBonus::isAvailable(); };
    auto* logo = build::Picture(w, "logo", canvas, "logo_grumbold", {0, 150}, {540, 210});
    build::Label(w, "name", &logo->gameObject(), "GRUMBOLD", {0, 0}, {400, 110}, 58, "",
                 engine::Color::Bytes(59, 29, 8));
    auto* play = build::Button(w, "ButtonPlay", canvas, "button", {0, -60}, {360, 96}, "PLAY", "", 44);
    play->gameObject().AddComponent<PushBtn>();
    // The listener keeps a handle and looks the model up at each click, so a click that finds no
    // model does nothing.
    play->onClick.AddListener([model = engine::Handle<MenuModel>(model)] {
        if (auto* m = model.Get()) m->OnButtonPlayClick();
    });
    auto* shop = build::Button(w, "ButtonShop", canvas, "button_blue", {0, -180}, {360, 96}, "SHOP", "", 44);
    shop->gameObject().AddComponent<PushBtn>();
    shop->onClick.AddListener([model = engine::Handle<MenuModel>(model)] {
        if (auto* m = model.Get()) m->OnButtonShopClick();
    });
}
