/*
 * Runs the car select screen on top of CarSelectModel, which supplies the car data and the buying
 * and choosing. InitView connects the buttons, refreshes, then spawns a real car for each card.
 * TempRefresh is the common path after a change: it updates purse and records, then RefreshStats
 * repaints the cards from CarsInfo and the locks. The locked window is opened by the model's
 * overrides and shares one flag, lockedTraced_, that pairs its opening and closing traces.
 */
#include "menus/garage/CarSelectView.h"

#include "core/audio/Audio.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ShowHandle.h"
#include "engine/scene/World.h"
#include "engine/log/WindowTrace.h"
#include "menus/framework/widgets/CarPreviewImage.h"
#include "menus/garage/CarLock.h"
#include "menus/garage/CarsDefaultUpgrades.h"
#include "menus/garage/FortuneButtonTimer.h"
#include "menus/garage/GarageWidgets.h"
#include "menus/garage/ShowcaseCar.h"
#include "menus/garage/UpgragesChecker.h"
#include "menus/rewards/fortune/Fortune.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <algorithm>

namespace {

// Does nothing when the handle is empty or its label is gone, so callers need not check for parts
// a card does not have.
void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (auto* t = h.Get()) t->text = text;
}

}  // namespace

// The card loops run over the shorter of CarsInfo and CarsViews, so CarsInfo must have its entries
// before this call or no card gets its click handlers.
void CarSelectView::InitView() {
    engine::Handle<CarSelectView> self(this);
    if (auto* b = BackButton.Get()) b->onClick.Add(this, [this] { OnBack(); });
    if (auto* b = AddCoinsButton.Get()) b->onClick.Add(this, [this] { OnShowCoinsPanelClick(); });
    if (auto* b = LockedWindow.close.Get()) b->onClick.Add(this, [this] { CloseLockedWindow(); });
    for (std::size_t n = 0; n < CarsInfo.size() && n < CarsViews.size(); ++n) {
        const int car = static_cast<int>(n);
        if (auto* b = CarsViews[n].CarBuyBtn.Get()) b->onClick.Add(this, [this, car] { OnBuyCar(car); });
        if (auto* b = CarsViews[n].CarSellectBtn.Get()) b->onClick.Add(this, [this, car] { OnSellectCar(car); });
    }
    if (auto* b = btnFortune.Get())
        b->onClick.Add(this, [self] {
            // The wheel's callback may come after this view is gone, so it holds a handle and
            // checks it rather than keeping a bare pointer.
            Fortune::Show([self] {
                if (auto* view = self.Get()) {
                    view->TempRefresh();
                    view->RefreshStats();
                }
            });
        });
    TempRefresh();
    // Comes after the refresh because SpawnCar reads ownership from CarsInfo and the colour from
    // the upgrade records.
    for (std::size_t n = 0; n < CarsInfo.size() && n < CarsViews.size(); ++n)
        SpawnCar(static_cast<int>(n), CarsViews[n].CarSpawnPoint.Get(), CarsViews[n].CarSize);
    if (btnFortune.Get()) StartRoutine(garage::RunFortuneTimer(btnFortune, fortuneTimer));
}

engine::Text* CarSelectView::CupsLabel() { return CarsViews.size() > 1 ? CarsViews[1].CupsCostTxt.Get() : nullptr; }

// The defaults are written into the upgrade records before UpdateInfo and RefreshStats run, so the
// cards are painted last. They are skipped when there is no current world to hold their object.
// Every call also saves the upgrade records, so this is not meant for each frame.
void CarSelectView::TempRefresh() {
    SetCoins(ProgressManager::instance().game().currency);
    SetFuel(garage::FuelText());
    if (auto* defaults = CarsDefaultUpgrades::instance()) defaults->UpdateSettings();
    UpdateInfo();
    RefreshStats();
}

// Sets every panel for both cases, owned and not, so it can run again after any change without
// leftovers. PriceData must have an entry for each car not owned.
void CarSelectView::RefreshStats() {
    const auto& prefs = engine::Prefs::Current();
    for (std::size_t n = 0; n < CarsInfo.size() && n < CarsViews.size(); ++n) {
        const int car = static_cast<int>(n);
        const auto& info = CarsInfo[n];
        auto& card = CarsViews[n];
        Show(card.UpgradeAvailable, UpgragesChecker::IsAnyUpgradeAvailable(car, false));
        // The car the player has been racing is no news, chosen here or not.
        const bool racing = car == ProgressManager::instance().game().realActiveCar;
        // The badge stays until a preference named by the prefix and the car number exists; only
        // the key's presence counts, not its value.
        Show(card.CarUnlocked,
             info.isBuyed && !racing && !prefs.HasKey(kUnlockedClickedPrefix + std::to_string(car)));
        if (auto* back = card.Back.Get()) back->color = info.isBuyed ? Buyed : Closed;
        Show(card.glowAnimation, info.isBuyed);
        Show(card.CarHail, info.isPurchaseAvalible);
        if (info.isBuyed) {
            Show(card.ItemHail, info.isUpgradeAvalible);
            Show(card.CarHail, false);
            Show(card.CoinsCostPanel, false);
            Show(card.StarsCostPanel, false);
            Show(card.CupsCostPanel, false);
        } else {
            // The card asks what the lock asks, with the locked window's figures.
            const garage::CarLock lock = garage::LockOf(car, PriceData[n]);
            using Goal = garage::CarLock::Goal;
            Show(card.ItemHail, false);
            // A lock that asks no coins hides the pill, though its text is still set to 0.
            Show(card.CoinsCostPanel, lock.coins > 0);
            SetText(card.CoinsTxt, std::to_string(lock.coins));
            Show(card.StarsCostPanel, false);
            Show(card.CupsCostPanel, false);
            Show(card.WonRunPanel, lock.goal == Goal::WonRun);
            Show(card.TournamentPanel, lock.goal == Goal::Tournament);
            // One label gets the progress: the tournament's for that goal, the won-run one
            // otherwise. With neither goal both panels are hidden, so the text is not seen.
            SetText(lock.goal == Goal::Tournament ? card.TournamentTxt : card.WonRunTxt, lock.Progress());
        }
        Show(card.LockedMarks, !info.isBuyed);
        if (info.isBuyed) {
            Show(card.WonRunPanel, false);
            Show(card.TournamentPanel, false);
        }
        SetText(card.EngineText, std::to_string(info.EngineChar));
        SetText(card.RocketsText, std::to_string(info.RocketChar));
        SetText(card.TurboText, std::to_string(info.TurboChar));
        SetText(card.HealthText, std::to_string(info.HealthChar));
        const int values[4] = {info.EngineChar, info.RocketChar, info.TurboChar, info.HealthChar};
        // The fill is the value's share of kBarFull: engine 12 gives 12 / 30 = 0.4, and turbo 120
        // would give 1.2 and is held at 1. The lower limit of 0.05 keeps a sliver visible at zero.
        for (std::size_t k = 0; k < card.bars.size() && k < 4; ++k)
            if (auto* bar = card.bars[k].Get())
                bar->fillAmount = std::clamp(static_cast<float>(values[k]) / kBarFull[k], 0.05f, 1.0f);
        // Only owned cars shake. On InitView's first refresh no car is spawned yet, so SpawnCar
        // applies the same rule itself.
        if (auto* c = card.controller.Get()) c->SuspensionModule->isShake = info.isBuyed;
    }
}

void CarSelectView::SpawnCar(int car, engine::Object* spawnPoint, float scale) {
    // A negative car number turns into a huge unsigned one and is rejected here too.
    if (!spawnPoint || static_cast<std::size_t>(car) >= CarsViews.size()) return;
    auto* controller = ShowcaseCar::Spawn(world(), car, spawnPoint->position());
    if (!controller) return;
    // Every car wears the same top parts here; only its colour is the player's.
    const auto& cars = CarUpgrades();
    // Without a record the colour is -1, the same value ApplyDefaults writes.
    const int colour = static_cast<std::size_t>(car) < cars.size() ? cars[car].activeColor : -1;
    controller->SkinerModule().Init(5, 5, 5, 5, 5, std::vector<int>{1, 1, 1, 1}, 3, colour, 3);
    controller->gameObject().SetRotation(spawnPoint->rotation());
    auto& card = CarsViews[car];
    card.controller = controller;
    controller->SuspensionModule->isShake = car < static_cast<int>(CarsInfo.size()) && CarsInfo[car].isBuyed;
    StartRoutine(ShowcaseCar::RestWhenSettled(controller));
    // The wheels rest on the spawn point's floor, and on the card's ground:
    // the picture's frame stands at the ground line.
    const float bottom = ShowcaseCar::WheelBottom(*controller);
    if (auto* floor = spawnPoint->FindChild("floor")) floor->SetPosition(spawnPoint->position() + engine::Vec2{0, bottom - 0.5f});
    if (auto* preview = card.preview.Get()) {
        preview->car = &controller->gameObject();
        preview->scale = scale;
        const engine::Vec2 p = preview->gameObject().localPosition();
        preview->gameObject().SetLocalPosition({p.x, p.y - bottom * scale});
    }
}

void CarSelectView::SetCoins(int coins) { SetText(coinsLabel, std::to_string(coins)); }

void CarSelectView::SetFuel(const std::string& fuel) { garage::ShowFuel(infinityFuel, FueLabel, fuel); }

void CarSelectView::OnBuyCar(int car) {
    // The refresh follows whether or not the purchase went through; OnSellectCar works the same
    // way.
    BuyCar(car);
    TempRefresh();
}

void CarSelectView::OnSellectCar(int car) {
    CarSellected(car);
    TempRefresh();
}

// Shows exactly one of the two bodies. The sound plays on every call, but the opening is traced
// only once until the window is closed.
void CarSelectView::OpenLockedWindow(bool nemesis) {
    Show(LockedWindow.Window, true);
    Show(LockedWindow.CompleteNemesis, nemesis);
    Show(LockedWindow.NoEnoughtCups, !nemesis);
    Audio::Play("access_denied");
    if (!lockedTraced_) {
        lockedTraced_ = true;
        TraceWindow(kLockedWindowName, true);
    }
}

void CarSelectView::NoEnoughtCups(int, int) {
    OpenLockedWindow(false);
    // The arguments are ignored: the figures come from car 1's lock, as on its card, so the two
    // agree. CompleatNemesis does the same with car 4.
    const garage::CarLock lock = garage::LockOf(1, PriceData[1]);
    SetText(LockedWindow.txtLevel, lock.Progress());
    SetText(LockedWindow.txtCoins, std::to_string(lock.coins));
}

void CarSelectView::CompleatNemesis(int, int) {
    OpenLockedWindow(true);
    SetText(LockedWindow.NemesisProgress, garage::LockOf(4, PriceData[4]).Progress());
}

bool CarSelectView::LockedWindowOpen() const {
    auto* window = LockedWindow.Window.Get();
    // A missing window counts as closed.
    return window && window->activeSelf();
}

void CarSelectView::CloseLockedWindow() {
    // Closing a closed window makes no sound and leaves no trace.
    if (!LockedWindowOpen()) return;
    Audio::Play("btn_push");
    Show(LockedWindow.Window, false);
    if (lockedTraced_) {
        lockedTraced_ = false;
        TraceWindow(kLockedWindowName, false);
    }
}

void CarSelectView::OnDestroy() {
    // Completes the trace pair when the screen goes away with the window still open.
    if (lockedTraced_) TraceWindow(kLockedWindowName, false);
    lockedTraced_ = false;
}

void CarSelectView::ShowBuyCanvasWindow(bool isCoins) {
    engine::Handle<CarSelectView> self(this);
    shop_.Show(*this, isCoins, [self](ProgressManager::Game&) {
        // The purse and prices are read afresh, so the game record passed in is not used.
        if (auto* view = self.Get()) view->TempRefresh();
    });
}
