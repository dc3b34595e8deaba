#pragma once
// The local notifications the game has scheduled, by id and name.
#include "core/xml/Record.h"

#include <string>
#include <vector>

namespace progress {

struct Notification {
    std::string name;
    int id = 0;

    static const XML::Record<Notification>& Fields();
};

/// The operations below edit a working copy in `list` and store it back into
/// `notifications`; they do not save (the caller sets the record).
struct Notifications {
    std::vector<Notification> list;  ///< working copy, not persisted
    std::vector<Notification> notifications{Notification{}};

    void Add(int id, const std::string& name);
    /// Removes the first entry with that id; nothing when there is none.
    void Remove(int id);
    /// Removes the first entry with that name; nothing when there is none.
    void Remove(const std::string& name);
    /// The id of the first entry with that name, else -1.
    int GetNotificationId(const std::string& name);

    static const XML::Record<Notifications>& Fields();
};

}  // namespace progress
