/*
 * Carries out the garage's purchases and starts the race. Start reads the active car's number and
 * prices, then lets the screen draw itself through the InitView hook. A purchase checks price and
 * coins, then edits the stored progress directly, because CarUpgrades() returns a reference into
 * it. Bought then calls the virtual RefreshStats, so a derived screen can redraw before the store
 * is saved. Play builds a launch request whose callbacks reach the garage through a handle, and
 * launching_ keeps a second tap from starting another launch.
 */
#include "menus/garage/UIShopModel.h"

#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/game/Utilities.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/World.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/garage/LevelCount.h"
#include "menus/launch/RaceLaunch.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/games/GameCenterWrapper.h"

namespace {

void TraceBuy(const std::string& what, int price) { engine::Trace::Emit("buy", what + " " + std::to_string(price)); }

bool Within(const std::vector<int>& list, int i) { return i >= 0 && static_cast<std::size_t>(i) < list.size(); }

}  // namespace

// AutoInit has to come first: the screen's InitView draws from CarInfo, which holds no prices
// until then.
void UIShopModel::Start() {
    AutoInit();
    InitView();
    if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Shop);
}

// CarInfo.car is a copy of the active car's number, and it also picks the record CarUpgrades()
// returns. If the active car changes later, prices and record stay with the old one until this
// runs again.
void UIShopModel::AutoInit() {
    CarInfo.car = CurrentCar();
    CarInfo.PriceData = Config::Load<SerializableClasses::ShopData>("ShopPricesCar" + std::to_string(CarInfo.car));
    CarInfo.Name = CarInfo.PriceData.CarName;
}

int UIShopModel::TotalCoins() const { return ProgressManager::instance().game().currency; }
void UIShopModel::TotalCoins(int coins) { ProgressManager::instance().game().currency = coins; }
int UIShopModel::CurrentCar() const { return ProgressManager::instance().game().activeCar; }

std::string UIShopModel::ActiveCarName() const {
    static const char* const kNames[] = {"monstro", "predator", "alien", "dragon", "defender"};
    const int car = CurrentCar();
    return car >= 0 && car < 5 ? kNames[car] : "";
}

int UIShopModel::TotalStars() {
    _totalStars = garage::CountLevels(4, &progress::LevelInfo::isMissionWin);
    return _totalStars;
}

bool UIShopModel::CanUpgrade(garage::Family family) const {
    return garage::Affordable(CarInfo.PriceData, CarInfo.CarUpgrades(), family, TotalCoins());
}

// The price is looked up before the level rises, since it belongs to the level being bought. With
// 500 coins, level 2 and a next price of 300, the purchase leaves 200 coins and level 3. At the
// top level there is no price, and nothing happens.
bool UIShopModel::Upgrade(garage::Family family) {
    auto& car = CarInfo.CarUpgrades();
    const auto price = garage::NextPrice(CarInfo.PriceData, car, family);
    if (!price) return false;  // at its top
    if (TotalCoins() < *price) {
        ShowCoinsPanel(true);
        Audio::PlayAsync("btn_push");
        return false;
    }
    TotalCoins(TotalCoins() - *price);
    int& level = garage::Level(car, family);
    ++level;
    // The new level is also put on the car at once; where Fitted returns null, only the level
    // itself changes.
    if (int* fitted = garage::Fitted(car, family)) *fitted = level;
    TraceBuy(std::string(garage::TraceName(family)) + " " + std::to_string(level), *price);
    Bought("shop_upgrade");
    return true;
}

// Call it only after the coins and the record have changed, because RefreshStats saves what they
// hold at that moment.
void UIShopModel::Bought(const char* sound) {
    RefreshStats();
    Audio::PlayAsync(sound);
    SendFirstUpgrade();
}

bool UIShopModel::CanRamUpgrade(int num) const {
    const auto& prices = CarInfo.PriceData.Ram1;
    return Within(prices, num) && TotalCoins() >= prices[num];
}

bool UIShopModel::RamUpgrade(int num) {
    const auto& prices = CarInfo.PriceData.Ram1;
    auto& rams = CarInfo.CarUpgrades().ramSkiner;
    if (!Within(prices, num)) return false;
    const int price = prices[num];
    const bool owned = Within(rams, num) && rams[num] == 1;
    if (TotalCoins() >= price && !owned) {
        // The slot is checked before the coins are taken, so a ram that could not be recorded is
        // never paid for.
        if (!Within(rams, num)) return false;  // no slot to fit it in
        TotalCoins(TotalCoins() - price);
        rams[num] = 1;
        TraceBuy("ram " + std::to_string(num), price);
        Bought("shop_upgrade");
        return true;
    }
    if (TotalCoins() < price) {
        ShowCoinsPanel(true);
        Audio::PlayAsync("btn_push");
    }
    return false;
}

bool UIShopModel::CanDecalUpgrade(int num) const {
    const auto& prices = CarInfo.PriceData.Decals;
    const auto& owned = CarInfo.CarUpgrades().boughtDecals;
    return Within(prices, num) && TotalCoins() >= prices[num] && !(num < static_cast<int>(owned.size()) && owned[num]);
}

// Has three outcomes: an unowned decal is bought and fitted, an owned one is fitted for nothing,
// and too few coins open the coins panel. The owned case returns before the coins are compared, so
// a player with 0 coins can still switch between owned decals.
bool UIShopModel::DecalUpgrade(int num) {
    const auto& prices = CarInfo.PriceData.Decals;
    auto& car = CarInfo.CarUpgrades();
    const bool slot = num >= 0 && static_cast<std::size_t>(num) < car.boughtDecals.size();
    const bool owned = slot && car.boughtDecals[num];
    if (slot && !owned && Within(prices, num) && TotalCoins() >= prices[num]) {
        TotalCoins(TotalCoins() - prices[num]);
        car.boughtDecals[num] = true;
        car.activeDecal = num;
        TraceBuy("decal " + std::to_string(num), prices[num]);
        Bought("shop_painting");
        return true;
    }
    // Fitting calls RefreshStats itself instead of Bought, so a free change never sends the first
    // upgrade event.
    if (owned) {
        car.activeDecal = num;
        TraceBuy("decal " + std::to_string(num), 0);
        Audio::PlayAsync("shop_painting");
        RefreshStats();
        return true;
    }
    if (Within(prices, num) && TotalCoins() < prices[num]) {
        ShowCoinsPanel(true);
        Audio::PlayAsync("btn_push");
    }
    return false;
}

// A purchase touches both records, the coins in the game's and the parts in the car's, so both are
// saved together.
void UIShopModel::RefreshStats() {
    ProgressManager::Save(ProgressManager::SaveType::CarUpgrades);
    ProgressManager::Save(ProgressManager::SaveType::Game);
}

// Any purchase that goes through Bought counts, a ram or a decal too. The preference is set after
// the event is logged, and from then on the first line returns.
void UIShopModel::SendFirstUpgrade() {
    if (TaskUtil::GetInt(kFirstUpgradeKey) != 0) return;
    Ornis::AnalyticsManager::LogEvent("first_upgrade", Utilities::LastAvailableLevelGlobalString(), "", -1);
    TaskUtil::SetInt(kFirstUpgradeKey, 1);
}

int UIShopModel::UpgradesTotal() {
    auto& progress = ProgressManager::instance();
    const auto& cars = progress.cars();
    const auto& owned = progress.game().boughtCars;
    // A car without a record counts as 0 instead of reading past the list.
    auto levels = [&](std::size_t i) {
        if (i >= cars.size()) return 0;
        const auto& c = cars[i];
        return c.boughtWheels + c.boughtWeapons + c.boughtAbsorbers + c.engineActLev + c.armorActLev + c.nitroActLev;
    };
    auto isOwned = [&](std::size_t i) { return i < owned.size() && owned[i]; };
    // Cars 1 and 4 come with 6 and 24 levels; cars 2 and 3 come complete.
    int total = levels(0);
    // If car 1's six numbers add up to 9, it contributes 3.
    if (isOwned(1)) total += levels(1) - 6;
    if (isOwned(4)) total += levels(4) - 24;
    return total;
}

void UIShopModel::CheckUpgradesAchievements() {
    const int total = UpgradesTotal();
    using A = GameCenterWrapper::AchievementType;
    for (auto type : {A::TRAINE_MECHANIC, A::JUNIOR_MECHANIC, A::SENIOR_MECHANIC})
        GameCenterWrapper::AchievementUpdate(type, total);
}

// The scene is named after the record's base level, not the level's own number: pack 2, level 5
// with base level 3 gives "2_3".
std::optional<std::string> UIShopModel::RaceScene() {
    const auto& levels = ProgressManager::instance().levels();
    const int pack = levels.activePack == 0 ? 1 : levels.activePack;
    const int level = levels.activeLevel == 0 ? 1 : levels.activeLevel;
    const auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    const auto* record = data.Find(pack, level);
    if (!record) return std::nullopt;
    return std::to_string(pack) + "_" + std::to_string(record->baseLevel);
}

void UIShopModel::OnPlayBtnClick() {
    if (launching_) return;
    const auto scene = RaceScene();
    if (!scene) {
        engine::Log::Error("garage: no race for the active level; Play does nothing");
        return;
    }
    auto& progress = ProgressManager::instance();
    progress.settings().chalengesStart = false;
    const int pack = progress.levels().activePack == 0 ? 1 : progress.levels().activePack;
    RaceLaunch::Request request;
    request.scene = *scene;
    request.pack = pack;
    request.level = progress.levels().activeLevel == 0 ? 1 : progress.levels().activeLevel;
    request.payment = RaceLaunch::PaymentFor(pack);
    request.interstitial = false;
    engine::Handle<UIShopModel> self(this);
    // False asks for the panel other than coins, as it is fuel that ran short here.
    request.onShortOfFuel = [self] {
        if (auto* garage = self.Get()) garage->ShowCoinsPanel(false);
        Audio::PlayAsync("no_oil_to_start");
    };
    request.onVideoFailed = [self] {
        auto* garage = self.Get();
        if (!garage) return;
        garage->launching_ = false;
        ShowGalleryConnectionFailed(garage->world());
    };
    // RefreshStats is virtual, so this redraws the screen as well as saving before the race loads.
    request.beforeLoad = [self] {
        if (auto* garage = self.Get()) garage->RefreshStats();
    };
    // The garage's start: half a second of real time after the payment, then
    // the engine sound and the race.
    request.waitBeforeLoad = kStartRaceWait;
    // The handle yields null once the garage is gone, and the answer turns to false.
    request.stillWanted = [self] { return self.Get() != nullptr; };
    const auto outcome = RaceLaunch::Launch(std::move(request));
    // With any other outcome the flag stays false and Play can be tapped again. After a video was
    // asked for, onVideoFailed clears it.
    launching_ = outcome == RaceLaunch::Outcome::Loading || outcome == RaceLaunch::Outcome::AskedVideo;
}

void UIShopModel::Back() {
    auto& progress = ProgressManager::instance();
    const bool toGallery = progress.levels().isTurnire && progress.game().activeLevelSelected;
    if (auto* gm = GameManager::instance()) gm->LoadLevel(toGallery ? "Levels" : "CarSelect", false);
}
