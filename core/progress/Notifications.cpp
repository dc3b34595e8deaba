/*
 * Keeps the named notification ids in the progress record. Each method copies notifications into
 * list and works on that copy, and the ones that change it write it back. Nothing here saves the
 * store, so that is left to the caller.
 */
#include "core/progress/Notifications.h"

#include <algorithm>

namespace progress {

const XML::Record<Notification>& Notification::Fields() {
    static const XML::Record<Notification> table{"ProgressManager+Notification", {
        {"name", &Notification::name},
        {"id", &Notification::id},
    }};
    return table;
}

const XML::Record<Notifications>& Notifications::Fields() {
    static const XML::Record<Notifications> table{"ProgressManager+Notifications", {
        {"notifications", &Notifications::notifications},
    }};
    return table;
}

// Ids and names are not checked for duplicates; a repeated one is added at the end.
void Notifications::Add(int id, const std::string& name) {
    list = notifications;
    list.push_back(Notification{name, id});
    notifications = list;
}

void Notifications::Remove(int id) {
    list = notifications;
    // Finds the first match only: with ids 3, 5, 3, removing 3 leaves 5, 3.
    auto it = std::find_if(list.begin(), list.end(), [id](const Notification& n) { return n.id == id; });
    if (it != list.end()) list.erase(it);
    notifications = list;
}

void Notifications::Remove(const std::string& name) {
    list = notifications;
    auto it = std::find_if(list.begin(), list.end(), [&name](const Notification& n) { return n.name == name; });
    // The test is needed because erasing end() is undefined when no name matches.
    if (it != list.end()) list.erase(it);
    notifications = list;
}

int Notifications::GetNotificationId(const std::string& name) {
    list = notifications;
    for (const auto& n : list)
        if (n.name == name) return n.id;
    // Stands for an unknown name, so -1 should not be used as a real id.
    return -1;
}

}  // namespace progress
