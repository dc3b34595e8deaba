#pragma once
#include <string>

/// Local notifications, posted through the device's notification plugin.
/// Fire-and-forget: nothing but the id comes back, and no failure reaches the
/// caller.
class NotificationsWrapper {
public:
    /// Posts a notification to appear `time` seconds from now (with the game's
    /// accent colour, vibration, no lights, the "default" channel) and returns
    /// `id`. `badges` is not passed on. A later request with the same id
    /// replaces the earlier one, as the device does.
    static int ScheduleLocalNotification(int id, const std::string& title, const std::string& message, int time,
                                         bool sound, bool badges);
    /// Withdraws the scheduled notification with this id.
    static void Clear(int id);
    /// Removes the notifications already shown from the tray. Scheduled ones
    /// stay: this runs on every resume, and a reminder set for tomorrow must
    /// survive it.
    static void ClearAll();
    /// The same as ClearAll.
    static void HideAllNotifications();
};
