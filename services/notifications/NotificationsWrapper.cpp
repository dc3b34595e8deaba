/*
 * Passes local-notification requests on to the notification plugin of the current platform SDKs,
 * together with their clock's time. When no SDKs are current, scheduling logs a warning and still
 * returns the id, while the clearing calls quietly do nothing.
 */
#include "services/notifications/NotificationsWrapper.h"

#include "engine/log/Log.h"
#include "services/sdk/PlatformSdks.h"

int NotificationsWrapper::ScheduleLocalNotification(int id, const std::string& title, const std::string& message,
                                                    int time, bool sound, bool /*badges*/) {
    auto* sdks = sdk::PlatformSdks::Current();
    if (!sdks) {
        engine::Log::Warning("notification " + std::to_string(id) + " not scheduled: no game is running");
        return id;
    }
    sdk::LocalNotification n;
    n.id = id;
    n.title = title;
    n.message = message;
    n.delaySeconds = time;
    n.sound = sound;
    // The notification is given up to the plugin here, so the log line below is built from the
    // parameters and not from `n`.
    sdks->notifications().Schedule(std::move(n), sdks->NowUnix());
    engine::Log::Info("notification " + std::to_string(id) + " scheduled in " + std::to_string(time) + " s");
    return id;
}

void NotificationsWrapper::Clear(int id) {
    if (auto* sdks = sdk::PlatformSdks::Current()) sdks->notifications().Cancel(id, sdks->NowUnix());
}

void NotificationsWrapper::ClearAll() {
    if (auto* sdks = sdk::PlatformSdks::Current()) sdks->notifications().ClearDelivered(sdks->NowUnix());
}

void NotificationsWrapper::HideAllNotifications() { ClearAll(); }
