#pragma once
#include "engine/time/WallClock.h"
#include "services/Event.h"

#include <string>

/// The daily bonus's five-day streak, kept in two store entries: the time of
/// the last collection ("lastCollected") and the streak day whose bonus is
/// next ("daysRunning", 1 to 5). A bonus is due 24 hours after the last
/// collection; 48 hours without one restart the streak at day 1. It pays
/// nothing itself: the daily bonus window credits the coins, then calls
/// Collect and AddNotifications.
class DailyBonus {
public:
    static constexpr const char* keyLastCollected = "lastCollected";
    static constexpr const char* keyDaysRunning = "daysRunning";
    static constexpr const char* notificationName = "dailyBonusNotification";
    static constexpr const char* dateTimeFormat = "yyyy.MM.dd hh:mm:ss tt";
    static constexpr int kNotificationId = 1;

    /// Raised after each collection.
    static services::Event<>& OnCollected();

    /// The last collection. The first read of a profile (and the first after
    /// a broken streak, or of a stored text that does not read) makes it
    /// now - 1 day + the tuning's firstRewardDelay minutes, with day 1 next.
    static engine::DateTime lastCollectedDB();
    static void lastCollectedDB(const engine::DateTime& value);
    /// The streak day, after the 48-hour rule; 0 when none is stored.
    static int daysRunning();
    /// 24 hours or more since the last collection.
    static bool isAvailable();
    /// Records a collection now: the next streak day (day 5 is followed by 1).
    static void Collect(const std::string& notificationText = "");
    /// Schedules the reminder (notification 1) for a day from now, replacing
    /// the earlier one in the progress's notifications record.
    static void AddNotifications(const std::string& text = "");
    /// Withdraws the reminder and its entry.
    static void ResetAllNofifications();
};
