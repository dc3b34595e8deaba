/*
 * Keeps the streak's date and day in the preferences and derives from them whether a bonus is due.
 * Reads can write: lastCollectedDB seeds a missing date, and daysRunning resets a lapsed streak.
 * Callers should therefore read daysRunning before isAvailable.
 */
#include "menus/rewards/dailybonus/DailyBonus.h"

#include "core/config/PriceConfig.h"
#include "core/language/LanguageRuntime.h"
#include "core/progress/ProgressDates.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/prefs/PrefsStore.h"
#include "services/notifications/NotificationsWrapper.h"

namespace {

constexpr double kDay = 86400;

double SinceLastCollected() { return grumbold::DeviceNowUnix() - DailyBonus::lastCollectedDB().ToUnixSeconds(); }

}  // namespace

services::Event<>& DailyBonus::OnCollected() {
    static services::Event<> event;
    return event;
}

engine::DateTime DailyBonus::lastCollectedDB() {
    auto& prefs = engine::Prefs::Current();
    const std::string text = prefs.GetString(keyLastCollected, "");
    if (!text.empty()) {
        if (auto parsed = ProgressDates::Parse(text, dateTimeFormat)) return *parsed;
        engine::Log::Warning("daily bonus: the stored \"" + std::string(keyLastCollected) + "\" " + engine::LogQuote(text) +
                             " does not read; the streak starts again");
    }
    // Dated almost a day back, so the first bonus falls due after the delay: with 10 minutes, the
    // date is 85800 s ago and 600 s remain.
    const double first = grumbold::DeviceNowUnix() - kDay + PriceConfig::instance().dailyBonus.firstRewardDelay * 60.0;
    const auto date = engine::DateTime::FromUnixSeconds(first);
    lastCollectedDB(date);
    prefs.SetInt(keyDaysRunning, 1);
    // Read back as stored, so the answer does not depend on what the text drops.
    return ProgressDates::Parse(ProgressDates::Format(date, dateTimeFormat), dateTimeFormat).value_or(date);
}

void DailyBonus::lastCollectedDB(const engine::DateTime& value) {
    engine::Prefs::Current().SetString(keyLastCollected, ProgressDates::Format(value, dateTimeFormat));
}

// Deleting the date makes the next read seed a new one. On a fresh profile the condition itself
// stores day 1, so 0 comes back only if a date is stored without a day.
int DailyBonus::daysRunning() {
    auto& prefs = engine::Prefs::Current();
    if (SinceLastCollected() >= 2 * kDay) {
        prefs.SetInt(keyDaysRunning, 1);
        prefs.DeleteKey(keyLastCollected);
    }
    return prefs.GetInt(keyDaysRunning, 0);
}

// Does not apply the 48-hour rule: a lapsed streak still reads as due until daysRunning has reset
// it.
bool DailyBonus::isAvailable() { return SinceLastCollected() >= kDay; }

// Does not check that a bonus is due; the caller must. Day 5 gives 6, which wraps to 1. Listeners
// are called once both entries are stored.
void DailyBonus::Collect(const std::string&) {
    auto& prefs = engine::Prefs::Current();
    lastCollectedDB(grumbold::DeviceNow());
    int day = prefs.GetInt(keyDaysRunning, 1) + 1;
    if (day > 5) day = 1;
    prefs.SetInt(keyDaysRunning, day);
    OnCollected().Raise();
}

void DailyBonus::AddNotifications(const std::string&) {
    const std::string key = "Your daily bonus is ready. Get it!";
    const std::string text = LanguageRuntime::Current().Text(key).value_or(key);
    const int id = NotificationsWrapper::ScheduleLocalNotification(kNotificationId, "Grumbold", text,
                                                                   static_cast<int>(kDay), true, true);
    auto& progress = ProgressManager::instance();
    auto& notifications = progress.notifications();
    // Removing first keeps a single entry under this name.
    notifications.Remove(std::string(notificationName));
    notifications.Add(id, notificationName);
    progress.notifications(notifications);
}

void DailyBonus::ResetAllNofifications() {
    auto& progress = ProgressManager::instance();
    auto& notifications = progress.notifications();
    // The id is looked up in the entry, so this must come before the removal.
    NotificationsWrapper::Clear(notifications.GetNotificationId(notificationName));
    notifications.Remove(std::string(notificationName));
    progress.notifications(notifications);
}
