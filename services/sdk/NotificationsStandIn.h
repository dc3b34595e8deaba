#pragma once
#include "services/sdk/CallLog.h"
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk {

/// A local notification as the plugin takes it.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string message;
    int delaySeconds = 0;
    std::int64_t fireAt = 0;  ///< unix seconds of the game's wall clock
    std::array<int, 4> color{255, 68, 68, 255};
    bool sound = true;
    bool vibrate = true;
    bool lights = false;
    std::string bigIcon;
    std::string channel = "default";

    bool operator==(const LocalNotification&) const = default;
};

/// The local-notification plugin of this build. It keeps what the device
/// would: the scheduled notifications, and those whose time has come
/// ("delivered", as if shown while the game was closed), in
/// "notifications.json" in the prefs folder, rewritten atomically on every
/// change. Scheduling an id that is already scheduled replaces it, as a
/// device does. An empty folder keeps the list in memory only.
class NotificationsStandIn {
public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr std::size_t kMaxDelivered = 64;

    /// Reads the kept list; what is due by `now` counts as delivered.
    NotificationsStandIn(std::filesystem::path folder, std::int64_t now);

    /// Posts `n` to fire `n.delaySeconds` after `now`.
    void Schedule(LocalNotification n, std::int64_t now);
    /// Withdraws a scheduled notification.
    void Cancel(int id, std::int64_t now);
    /// Removes the delivered notifications from the tray.
    void ClearDelivered(std::int64_t now);
    /// Moves what is due by `now` to the delivered list.
    void Advance(std::int64_t now);

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    const std::vector<LocalNotification>& delivered() const { return delivered_; }
    /// The latest calls (`kKeptCalls` at least): "Schedule 1 86400", "Cancel 3", "ClearDelivered".
    const std::vector<std::string>& calls() const { return calls_; }
    std::filesystem::path file() const;

private:
    bool MoveDue(std::int64_t now);
    void Write() const;

    std::filesystem::path folder_;
    std::vector<LocalNotification> scheduled_;
    std::vector<LocalNotification> delivered_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
