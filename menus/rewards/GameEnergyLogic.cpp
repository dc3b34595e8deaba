/*
 * Holds the fuel in a barrel, with the date from which the next unit is counted, and mirrors both
 * in the Game record. Awake sets the limits and the stored amount; races and packs then change the
 * barrel and store it. Update turns the time since the refill date into units while the barrel is
 * below its maximum, and writes the countdown text. The date is read from the record once and then
 * cached, so a new date must go through the setter to reach both places.
 */
#include "menus/rewards/GameEnergyLogic.h"

#include "core/config/PriceConfig.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DateFormat.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/scene/World.h"
#include "services/notifications/NotificationsWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

engine::Handle<GameEnergyLogic> GameEnergyLogic::_instance;

GameEnergyLogic* GameEnergyLogic::instance() {
    // The first call builds the meter, and so does a call after the old one is gone; both need a
    // current world.
    if (auto* live = _instance.Get()) return live;
    auto* world = engine::World::Current();
    auto* obj = world->CreateObject("_gameEnergy");
    world->DontDestroyOnLoad(obj);
    _instance = obj->AddComponent<GameEnergyLogic>();
    return _instance.Get();
}

void GameEnergyLogic::Reset() {
    if (auto* old = _instance.Get()) engine::World::Current()->Destroy(&old->gameObject());
    // Cleared first, or instance() could find the old meter and build no new one.
    _instance.Reset();
    instance();
}

void GameEnergyLogic::Awake() {
    const auto& e = PriceConfig::instance().energy;
    energyConfig.eachStart = e.eachStart;
    energyConfig.maximum = e.maxValue;
    energyConfig.restoreTime = e.restoreTime;
    energyConfig.values = {e.fuelPack1, e.fuelPack2, e.fuelPack3, e.fuelPack4};
    energyConfig.prices = {e.fuelPack1Price, e.fuelPack2Price, e.fuelPack3Price, e.fuelPack4Price};

    auto& progress = ProgressManager::instance();
    // The bonus must come before the barrel's limit is set below: a maximum of 50 becomes 60.
    if (!progress.facebook().fb_id().empty()) energyConfig.maximum += 10;
    barrel.maxVolume = static_cast<float>(energyConfig.maximum);
    const auto& game = progress.game();
    // Unlimited fuel shows at least a full tank, and a stored amount above the maximum is kept.
    barrel.Volume(static_cast<float>(game.isInfinite ? std::max(energyConfig.maximum, game.energy) : game.energy));
    // A refill time of 0 (the default without a tuning record) would divide
    // by zero: a unit then takes a minute.
    restoreTime = static_cast<float>(std::max(1, energyConfig.restoreTime) * 60);
}

void GameEnergyLogic::OnDestroy() {
    // The test keeps an old meter's destruction from clearing the handle to its replacement.
    if (_instance.Get() == this) _instance.Reset();
}

// Part units do not count: 4.9 reads as 4.
int GameEnergyLogic::Energy() const { return static_cast<int>(std::trunc(barrel.Volume())); }
void GameEnergyLogic::Energy(int value) { barrel.Volume(static_cast<float>(value)); }

bool GameEnergyLogic::isEnoughForRace() const {
    if (ProgressManager::instance().game().isInfinite) return true;
    return Energy() >= energyConfig.eachStart;
}

void GameEnergyLogic::StoreEnergy() {
    auto& progress = ProgressManager::instance();
    // This is a copy, so the change takes effect only when it is handed back to the progress
    // below.
    auto game = progress.game();
    game.energy = Energy();
    progress.game(game);
}

bool GameEnergyLogic::GetFuelForRace() {
    if (isDebug || ProgressManager::instance().game().isInfinite) return true;
    if (barrel.Volume() < static_cast<float>(energyConfig.eachStart)) return false;
    // No refill is counted while the tank is full, so its date may be long past. Counting starts
    // now; otherwise the fuel just taken could come straight back.
    if (barrel.Volume() >= barrel.maxVolume) lastAddedDate(grumbold::DeviceNow());
    // The amount is read before the barrel is used: the overflow goes first.
    int before = Energy();
    int used = static_cast<int>(std::trunc(barrel.Use(static_cast<float>(energyConfig.eachStart))));
    Energy(before - used);
    StoreEnergy();
    return true;
}

int GameEnergyLogic::AddFuel(int amount) {
    barrel.Restore(static_cast<float>(amount));
    StoreEnergy();
    return Energy();
}

engine::DateTime GameEnergyLogic::lastAddedDate() {
    if (p_lastDate) return *p_lastDate;
    auto& progress = ProgressManager::instance();
    std::string text = progress.game().lastAddedDate;
    std::optional<engine::DateTime> date;
    if (!text.empty()) {
        date = grumbold::DateFormat::Parse(text, dddateFormat);
        if (!date) {
            // The older form has no year: it is this year's date.
            if (auto old = grumbold::DateFormat::Parse(std::to_string(grumbold::DeviceNow().year) + "." + text,
                                                       std::string("yyyy.") + oldDateFormat))
                date = old;
        }
        if (!date) engine::Log::Warning("fuel refill date " + engine::LogQuote(text) + " cannot be read; the tank is filled");
    }
    // With no usable date the time away is unknown, so the tank is set to its maximum. The new
    // date is only cached here, not written to the record.
    if (!date) {
        date = grumbold::DeviceNow();
        date->millisecond = 0;
        Energy(static_cast<int>(barrel.maxVolume));
        StoreEnergy();
    }
    p_lastDate = date;
    return *date;
}

void GameEnergyLogic::lastAddedDate(const engine::DateTime& value) {
    auto& progress = ProgressManager::instance();
    auto game = progress.game();
    game.lastAddedDate = grumbold::DateFormat::Format(value, dddateFormat);
    progress.game(game);
    p_lastDate = value;
}

double GameEnergyLogic::SecondsSinceLastAdded() {
    return grumbold::DeviceNowUnix() - lastAddedDate().ToUnixSeconds();
}

void GameEnergyLogic::Update() {
    if (barrel.Volume() >= barrel.maxVolume) return;
    timeSpan = SecondsSinceLastAdded();
    if (timeSpan > restoreTime) {
        // With 180 seconds per unit, 400 seconds give 2 units.
        int n = static_cast<int>(std::floor(timeSpan / restoreTime));
        // Refills stop at the maximum: at 49 of 50, 2 units due become 1.
        if (barrel.Volume() + static_cast<float>(n) > barrel.maxVolume)
            n = static_cast<int>(std::floor(barrel.maxVolume - static_cast<float>(Energy())));
        AddFuel(n);
        auto now = grumbold::DeviceNow();
        now.millisecond = 0;
        lastAddedDate(now);
    }
    // At 75 seconds of 180, 105 are left and the text reads "01:45".
    int left = static_cast<int>(std::floor(restoreTime - timeSpan));
    if (left < 1) left = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (left / 60) % 60, left % 60);
    FuelTimer = buf;
}

engine::DateTime GameEnergyLogic::nextFullBarrel() {
    // Ten missing units at 180 seconds each, with 60 seconds already counted, leave 1740 seconds.
    double missing = (barrel.maxVolume - barrel.Volume()) * restoreTime - SecondsSinceLastAdded();
    return engine::DateTime::FromUnixSeconds(grumbold::DeviceNowUnix() + missing);
}

void GameEnergyLogic::AddNotificationOfFullBarrel(bool changed) {
    // Not idle: the getter may hold a date that was only cached, and the setter writes it to the
    // record.
    if (changed) lastAddedDate(lastAddedDate());
    auto& progress = ProgressManager::instance();
    auto& notifications = progress.notifications();
    const int id = notifications.GetNotificationId(notificationName);
    // The earlier reminder goes first, so that repeated calls do not pile up reminders.
    NotificationsWrapper::Clear(id);
    notifications.Remove(std::string(notificationName));
    const double wait = nextFullBarrel().ToUnixSeconds() - grumbold::DeviceNowUnix();
    // A tank that is full or already due gets no new reminder, but the removal above is still
    // saved below.
    if (wait > 0 && barrel.Volume() < barrel.maxVolume) {
        const std::string key = "Your gas has refilled in Grumbold. Let's go race!";
        const std::string text = LanguageRuntime::Current().Text(key).value_or(key);
        int scheduled = NotificationsWrapper::ScheduleLocalNotification(2, "Grumbold", text, static_cast<int>(wait),
                                                                        true, false);
        notifications.Add(scheduled, notificationName);
    }
    progress.notifications(notifications);
}
