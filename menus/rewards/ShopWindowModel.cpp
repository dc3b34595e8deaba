/*
 * Applies the shop's rules between the view, the Game record and the fuel meter. The view forwards
 * button clicks here; a purchase changes the record and the meter, writes the new numbers back
 * through the view and then runs the host's callback. The view can vanish with its scene, so its
 * uses go through view() and a null check. ShowMainPanel sets the record and the callback that
 * later calls work with.
 */
#include "menus/rewards/ShopWindowModel.h"

#include "core/audio/Audio.h"
#include "core/progress/Counters.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/ShopWindowView.h"

#include <charconv>

ShopWindowModel::ShopWindowModel(IShopWindowView* view) : view_(view) {
    if (auto* component = dynamic_cast<engine::Component*>(view)) {
        viewComponent_ = component;
        // A view that is not an engine component cannot be watched by a handle: view() returns it
        // unchecked, so it must outlive the model.
        viewIsComponent_ = true;
    }
    if (auto* v = this->view()) v->Init(this);
}

ShopWindowModel::~ShopWindowModel() {
    // The view keeps a raw pointer to this model, and its buttons would otherwise go on calling it
    // after its destruction.
    if (auto* v = dynamic_cast<ShopWindowView*>(view())) v->ForgetController(this);
}

IShopWindowView* ShopWindowModel::view() const {
    if (viewIsComponent_ && !viewComponent_.Get()) return nullptr;
    return view_;
}

ProgressManager::Game& ShopWindowModel::game() const {
    return _gameProgress ? *_gameProgress : ProgressManager::instance().game();
}

void ShopWindowModel::RunCallback() {
    if (_callBack) _callBack(game());
}

bool ShopWindowModel::CheckFuel() const {
    auto* fuel = GameEnergyLogic::instance();
    return fuel && fuel->Energy() >= fuel->GetMaximum();
}

void ShopWindowModel::ShowMainPanel(bool isCoins, ProgressManager::Game& gameProgress, Callback callback) {
    _gameProgress = &gameProgress;
    _callBack = std::move(callback);
    auto* v = view();
    if (!v) {
        engine::Log::Warning("the shop window's view is gone; the window cannot open");
        return;
    }
    v->ShowMainPanel(CheckFuel(), gameProgress.currency, isCoins);
    // This is the one call that lights the packs again once fuel is no longer unlimited; the view
    // by itself only greys them.
    v->SetFuelsButtonActive(!gameProgress.isInfinite);
    if (gameProgress.isInfinite) v->RefreshFuelText("\u221E");
}

void ShopWindowModel::ShowCoins() {
    if (auto* v = view()) v->ShowCoins();
}

void ShopWindowModel::ShowFuel() {
    if (auto* v = view()) v->ShowFuel(CheckFuel());
}

void ShopWindowModel::AddCoinsForVideo() {
    if (auto* v = view()) v->RefreshCoinsText(game().currency);
    RunCallback();
}

void ShopWindowModel::AddFuelForVideo() {
    if (auto* v = view()) {
        if (auto* fuel = GameEnergyLogic::instance()) v->RefreshFuelText(std::to_string(fuel->Energy()));
        v->RefreshFuelItems();
    }
    RunCallback();
}

void ShopWindowModel::OnCoinsButtonClick() {
    Audio::PlayAsync("btn_push");
    ShowCoins();
}

void ShopWindowModel::OnFuelButtonClick() {
    Audio::PlayAsync("btn_push");
    ShowFuel();
}

void ShopWindowModel::OnCloseButtonClick() {
    Audio::PlayAsync("btn_push");
    if (auto* v = view()) v->HideMainPanel();
    RunCallback();
}

void ShopWindowModel::OnCloseVideoWindowButtonClick() {
    if (auto* v = view()) v->SetVideoWindow(false);
}

void ShopWindowModel::OnBuyFuelClick(const std::string& index) {
    auto* fuel = GameEnergyLogic::instance();
    if (!fuel) return;
    int pack = 0;
    const auto parsed = std::from_chars(index.data(), index.data() + index.size(), pack);
    const auto& prices = fuel->Prices();
    const auto& values = fuel->Values();
    // The whole text must be a number within both tables: "3" leads to index 2, while "3a" and "0"
    // are refused.
    if (parsed.ec != std::errc() || parsed.ptr != index.data() + index.size() || pack < 1 ||
        pack > static_cast<int>(prices.size()) || pack > static_cast<int>(values.size())) {
        engine::Log::Error("the shop has no fuel pack \"" + index + "\"");
        return;
    }
    const int price = prices[static_cast<std::size_t>(pack - 1)];
    const int amount = values[static_cast<std::size_t>(pack - 1)];
    auto& g = game();
    // Spending the last coin is allowed: 100 coins buy a pack priced 100. With 99 the player is
    // taken to the coins tab and no callback runs.
    if (g.currency - price < 0) {
        ShowCoins();
        return;
    }
    progress::TakeFrom(g.currency, price);
    Audio::PlayAsync("fuel");
    // The meter stores the Game record, the debit with it.
    fuel->AddFuel(amount);
    if (auto* v = view()) {
        v->RefreshFuelText(std::to_string(fuel->Energy()));
        v->RefreshCoinsText(g.currency);
        // The bought fuel may have filled the tank, which brings pack 1 back in place of the
        // countdown.
        v->SetFirstFuelItem(CheckFuel());
    }
    RunCallback();
}
