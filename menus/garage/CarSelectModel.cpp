/*
 * Holds car select's rules apart from its drawing: prices come from config, ownership and coins
 * from the progress store, and both are turned into one CarInfoPanel per car. A tap enters through
 * CarSellected, which either makes an owned car active and opens the garage or passes a locked one
 * to BuyCar. What the player should see is left to virtual hooks that the screen overrides.
 * Purchases write the progress store, save it, then call TempRefresh, so a redraw reads the new
 * state.
 */
#include "menus/garage/CarSelectModel.h"

#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/data/CarData.h"
#include "core/data/CarsValues.h"
#include "core/game/GameManager.h"
#include "core/game/Utilities.h"
#include "core/progress/Counters.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "menus/framework/dialogs/GoldPanelCanvas.h"
#include "menus/garage/CarLock.h"
#include "menus/garage/LevelCount.h"
#include "menus/garage/UIShopModel.h"
#include "menus/garage/UpgradeFamily.h"
#include "services/analytics/AnalyticsManager.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/windows/ModalWindow.h"

#include <cstdio>

using SerializableClasses::CarData;
using SerializableClasses::CarsValues;

namespace {

// A car number outside the saved list counts as not owned, so callers need no range check.
bool Owned(int car) {
    const auto& owned = ProgressManager::instance().game().boughtCars;
    return car >= 0 && static_cast<std::size_t>(car) < owned.size() && owned[car];
}

// Either goal is enough: a mission won without first place opens the way just as a first place
// does.
bool Won(const progress::LevelInfo& level) { return level.isMissionWin || level.isFirstPlace; }

std::string Fraction(int value, int max) { return std::to_string(value) + "/" + std::to_string(max); }

}  // namespace

// The order matters: the prices must be loaded before UpdateInfo reads them, and the records
// filled before InitView. The automatic purchase comes last, when the screen is there to be
// refreshed.
void CarSelectModel::Start() {
    AutoInit();
    UpdateInfo();
    InitView();
    if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::CarSelect);
    CheckAutoBuy();
}

void CarSelectModel::AutoInit() {
    for (int i = 0; i < kCars; ++i)
        PriceData[i] = Config::Load<SerializableClasses::ShopData>("ShopPricesCar" + std::to_string(i));
}

int CarSelectModel::TotalCoins() const { return ProgressManager::instance().game().currency; }

int CarSelectModel::TotalStars() {
    _totalStars = garage::CountLevels(5, &progress::LevelInfo::isMissionWin);
    return _totalStars;
}

int CarSelectModel::TotalCups() {
    _totalCups = garage::CountLevels(5, &progress::LevelInfo::isFirstPlace);
    return _totalCups;
}

void CarSelectModel::UpdateInfo() {
    const auto owned = ProgressManager::instance().game().boughtCars;
    // Stops at the shorter of the two lists, so a save with fewer cars than kCars gives fewer
    // records.
    for (std::size_t i = 0; i < owned.size() && i < PriceData.size(); ++i) {
        const int car = static_cast<int>(i);
        const auto& prices = PriceData[i];
        CarInfoPanel info;
        info.Name = prices.CarName;
        info.isBuyed = owned[i];
        info.isUpgradeAvalible = isUpgradeAvalible(car);
        info.isPurchaseAvalible = isPurchaseAvalible(car);
        info.CoinsPrice = prices.CarPrice;
        info.StarsPrice = prices.CarStars;
        info.CupsPrice = prices.CarCups;
        GetCarChar(info, car);
        // A repeated call overwrites the records in place instead of adding duplicates.
        if (i < CarsInfo.size()) CarsInfo[i] = info;
        else CarsInfo.push_back(info);
    }
}

// Answers on the first thing the coins cover. Each item is tested alone against the full purse, so
// true does not mean that several can be bought together.
bool CarSelectModel::isUpgradeAvalible(int car) {
    auto& cars = CarUpgrades();
    if (car < 0 || car >= kCars || static_cast<std::size_t>(car) >= cars.size()) return false;
    const auto& record = cars[car];
    const auto& prices = PriceData[car];
    const int coins = TotalCoins();
    using garage::Family;
    auto family = [&](Family f) { return garage::Affordable(prices, record, f, coins); };
    if (family(Family::Absorbers) || family(Family::Armor)) return true;
    for (std::size_t k = 0; k < prices.Decals.size(); ++k) {
        // A decal with no entry in the record counts as not bought and so can still light the
        // mark.
        const bool bought = k < record.boughtDecals.size() && record.boughtDecals[k];
        if (!bought && coins >= prices.Decals[k]) return true;
    }
    if (family(Family::Engine) || family(Family::Nitro) || family(Family::Weapons) || family(Family::Wheels))
        return true;
    // Here the shorter list ends the search: a ram without an entry in the record is not offered,
    // and only -1 counts as still to be bought.
    for (std::size_t k = 0; k < prices.Ram1.size() && k < record.ramSkiner.size(); ++k)
        if (record.ramSkiner[k] == -1 && coins >= prices.Ram1[k]) return true;
    return false;
}

// The mark says what the lock says: the car's goal is met and a tap gets it.
bool CarSelectModel::isPurchaseAvalible(int car) {
    // Coins play no part: a met goal lights the mark even when the purse is short. Cars other than
    // 1 and 4 have no goal, and met() is false for them.
    if (car < 0 || car >= kCars) return false;
    return garage::LockOf(car, PriceData[car]).met();
}

void CarSelectModel::GetCarChar(CarInfoPanel& info, int car) {
    auto& cars = CarUpgrades();
    // Without a tuning record the four bars keep their zeros.
    if (car < 0 || static_cast<std::size_t>(car) >= cars.size()) return;
    const auto start = Config::Load<CarsValues::StartData>("CarStartValue_" + std::to_string(car));
    const auto table = Config::Load<CarData>("CarSettings" + std::to_string(car));
    const auto& u = cars[car];
    const auto engine = CarData::ValueAt(table.Engine, u.engineActLev, start._engine.MaxSpeed);
    const auto turbo = CarData::ValueAt(table.Turbo, u.nitroActLev, start._turbo.MaxValue);
    const auto health = CarData::ValueAt(table.Health, u.armorActLev, start._health.BaseValue);
    float number = start._rockets._Rocket.number, dmg = start._rockets._Rocket.dmg;
    // Weapon 0 keeps the start rocket; from 1 on the table's rocket replaces it, if the table has
    // one.
    if (u.activeWeapon >= 1)
        if (const auto rocket = table.RocketAt(u.activeWeapon)) number = rocket->number, dmg = rocket->dmg;
    // The bars use whole numbers, cut before dividing: a top speed of 1250 shows 12, and damage
    // 25.9 with 3 rockets gives 25 * 3 / 10 = 7.
    info.EngineChar = static_cast<int>(engine) / 100;
    info.RocketChar = static_cast<int>(dmg) * static_cast<int>(number) / 10;
    info.TurboChar = static_cast<int>(turbo) - 90;
    info.HealthChar = static_cast<int>(health) / 20;
}

bool CarSelectModel::PredatorUnlocked() {
    return Won(ProgressManager::instance().levels().Pack(kPredatorPack).Level(kPredatorLevel));
}

// Checks neither the unlock, the ownership nor the coins: CheckAutoBuy and BuyCar do that before
// calling. With makeActive false the car is only added and the player's active car stays as it
// was.
void CarSelectModel::BuyPredator(bool makeActive) {
    auto& game = ProgressManager::instance().game();
    const int price = PriceData[1].CarPrice;
    Audio::PlayAsync("shop_purchase");
    game.boughtCars[1] = true;
    if (makeActive) game.activeCar = 1;
    progress::TakeFrom(game.currency, price);
    engine::Trace::Emit("buy", "car 1 " + std::to_string(price));
    ProgressManager::Save(ProgressManager::SaveType::Game);
    TempRefresh();
    Ornis::AnalyticsManager::LogEvent("car2", "unlocked", "predator", -1);
}

void CarSelectModel::GrantCar(int car) {
    auto& game = ProgressManager::instance().game();
    // The debug purchase skips price and unlock, but still needs the car to have a place in the
    // saved list.
    if (car < 0 || static_cast<std::size_t>(car) >= game.boughtCars.size()) return;
    Audio::PlayAsync("shop_purchase");
    game.boughtCars[car] = true;
    game.activeCar = car;
    engine::Trace::Emit("buy", "car " + std::to_string(car) + " 0");
    ProgressManager::Save(ProgressManager::SaveType::Game);
    TempRefresh();
}

void CarSelectModel::CheckAutoBuy() {
    // A purse that exactly matches the price is enough. The car is bought without becoming active,
    // since the player has not chosen it.
    if (!Owned(1) && PredatorUnlocked() && TotalCoins() - PriceData[1].CarPrice >= 0) BuyPredator(false);
    TempRefresh();
}

void CarSelectModel::BuyCar(int car) {
    if (Plonkar::DebugModule::DebugFacade::isDebug() && car == 1) {
        // Testers get the car for nothing, asked first in a debug dialog.
        engine::Handle<CarSelectModel> self(this);
        if (auto* modal = Plonkar::DebugModule::DebugWindows::ModalWindow::instance())
            modal->Show("Debug buy car " + std::to_string(car), {{"Buy", [self] {
                                                                      if (auto* model = self.Get()) model->GrantCar(1);
                                                                  }, -1}});
        return;
    }
    if (car == 1) {
        // The boss win is tested first, so a player without it hears about cups and not coins. The
        // cup numbers are only passed to the hook; they do not decide.
        if (!PredatorUnlocked()) {
            NoEnoughtCups(PriceData[1].CarCups, TotalCups());
            return;
        }
        if (Owned(1)) return;
        // Only a missing sum leads to the coins panel; nothing has been changed at this point.
        if (TotalCoins() - PriceData[1].CarPrice < 0) {
            ShowCoinsPanel();
            return;
        }
        BuyPredator(true);
        return;
    }
    // Car 4 takes no coins here: the hook gets the progress, such as 3 of 9, and decides what to
    // show. Other locked cars do nothing.
    if (car == 4) CompleatNemesis(NemesisProgress(), kNemesisLevels);
}

void CarSelectModel::CarSellected(int car) {
    // A tap that buys the car ends here; the garage opens on a later tap, when the car is owned.
    if (!Owned(car)) {
        BuyCar(car);
        return;
    }
    auto& game = ProgressManager::instance().game();
    // The car left behind has been raced: it is no news when it is owned again later.
    TaskUtil::SetInt(kUnlockedClickedPrefix + std::to_string(game.realActiveCar), 1);
    game.activeCar = car;
    // Overwritten only after the flag above was stored under the old number; the other way round
    // the car left behind would be missed.
    game.realActiveCar = car;
    TaskUtil::SetInt(kUnlockedClickedPrefix + std::to_string(car), 1);
    engine::Trace::Emit("car", "select " + std::to_string(car));
    // Saved before the scene change, so the choice is stored by the time the garage is asked for.
    ProgressManager::SaveAll();
    if (auto* gm = GameManager::instance()) gm->LoadLevel(UIShopModel::kSceneName, false);
}

void CarSelectModel::cbShowVideoInster(bool success) {
    if (!success) return;
    // The coins are added and saved before the panel is looked for, so the reward does not depend
    // on the panel being there.
    progress::AddTo(ProgressManager::instance().game().currency, 500);
    ProgressManager::SaveAll();
    GoldPanel::Show();
    if (auto* panel = GoldPanel::Instance())
        if (auto* canvas = panel->GoldPanelCanvas()) canvas->SetOnStart(500, 0, nullptr);
}

void CarSelectModel::Back() {
    if (auto* gm = GameManager::instance()) gm->LoadLevel("Levels", false);
}

int CarSelectModel::WonRun() {
    auto& levels = ProgressManager::instance().levels();
    int last = 0;
    for (int p = 1; p <= 2; ++p) {
        // A closed pack 2 ends the run at pack 1's level 9.
        if (p == 2 && !levels.Pack(1).isOpen) break;
        for (int l = 1; l <= 9; ++l) {
            // The first gap ends the run: with level 5 of pack 1 not won, the result is level 4's
            // number even if level 6 is won. With level 1 not won it is 0.
            if (!Won(levels.Pack(p).Level(l))) return last;
            last = Utilities::LevelNumberGlobal(l, p);
        }
    }
    return last;
}

int CarSelectModel::NemesisProgress() {
    auto& pack = ProgressManager::instance().levels().Pack(5);
    int done = 0;
    // Counts completed levels wherever they lie, unlike WonRun: levels 1, 2 and 5 give 3.
    for (int l = 1; l <= kNemesisLevels; ++l) done += pack.Level(l).isComplete;
    return done;
}

engine::Routine CarSelectModel::waitAndAnimateCups(bool onlyLoop) {
    co_await engine::WaitRealSeconds(1);
    // Looked up after the wait, and again after the clip, because the card may have changed in the
    // meantime.
    auto* animator = CupsAnimator();
    if (!animator) co_return;
    animator->SetEnabled(true);
    if (onlyLoop) co_return;
    static constexpr const char* kClip = "predatorCup";
    if (animator->HasState(kClip)) {
        animator->Play(kClip);
        const float length = animator->GetCurrentAnimatorStateInfo().length;
        co_await engine::WaitRealSeconds(length);
    }
    if (auto* a = CupsAnimator()) a->SetEnabled(true);
    auto& levels = ProgressManager::instance().levels();
    // The count starts where it was last shown, whatever the label holds.
    const int from = levels.animatedCups;
    const int to = TotalCups();
    if (auto* label = CupsLabel()) StartRoutine(AnimateText(label, from, to, PriceData[1].CarCups));
    // Noted as soon as the count starts, so the next visit begins from this number and does not
    // replay the same cups.
    levels.animatedCups = to;
}

// From 10 to 12 with max 30 it writes 10/30, 11/30 and 12/30, each held for four frames. Equal
// ends write the text once; `from` above `to` writes nothing. The handle is checked at each step,
// as the label may go away during the count.
engine::Routine CarSelectModel::AnimateText(engine::Handle<engine::Text> label, int from, int to, int max) {
    for (int value = from; value <= to; ++value) {
        if (auto* t = label.Get()) t->text = Fraction(value, max);
        for (int frame = 0; frame < 4; ++frame) co_await engine::NextFrame();
    }
}
