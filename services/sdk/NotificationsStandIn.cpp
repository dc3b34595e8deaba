/*
 * Keeps two lists of notifications, scheduled and delivered, in memory and in one JSON file. Time
 * enters only as the `now` that callers pass in: MoveDue compares it with each fireAt and moves
 * entries from one list to the other. Each request brings the lists up to `now` before it acts, so
 * its effect does not depend on when Advance last ran, and then writes both lists out.
 */
#include "services/sdk/NotificationsStandIn.h"

#include "engine/log/Log.h"
#include "services/sdk/AtomicFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

nlohmann::ordered_json ToJson(const LocalNotification& n) {
    nlohmann::ordered_json j;
    j["id"] = n.id;
    j["title"] = n.title;
    j["message"] = n.message;
    j["delaySeconds"] = n.delaySeconds;
    j["fireAt"] = n.fireAt;
    j["color"] = n.color;
    j["sound"] = n.sound;
    j["vibrate"] = n.vibrate;
    j["lights"] = n.lights;
    j["bigIcon"] = n.bigIcon;
    j["channel"] = n.channel;
    return j;
}

// Every field is required: at() throws on a missing key and get() on a wrong type, and both end as
// false. `n` may then be partly filled, so the caller drops it.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
    if (!j.is_object()) return false;
    try {
        n.id = j.at("id").get<int>();
        n.title = j.at("title").get<std::string>();
        n.message = j.at("message").get<std::string>();
        n.delaySeconds = j.at("delaySeconds").get<int>();
        n.fireAt = j.at("fireAt").get<std::int64_t>();
        n.color = j.at("color").get<std::array<int, 4>>();
        n.sound = j.at("sound").get<bool>();
        n.vibrate = j.at("vibrate").get<bool>();
        n.lights = j.at("lights").get<bool>();
        n.bigIcon = j.at("bigIcon").get<std::string>();
        n.channel = j.at("channel").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

// A missing list is not a fault, and one that is not an array counts as a single bad entry. A bad
// element is dropped alone; its neighbours are kept.
void ReadList(const nlohmann::json& doc, const char* key, std::vector<LocalNotification>& out, int& bad) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        ++bad;
        return;
    }
    for (auto& e : *it) {
        LocalNotification n;
        if (FromJson(e, n)) out.push_back(std::move(n));
        else ++bad;
    }
}

}  // namespace

NotificationsStandIn::NotificationsStandIn(std::filesystem::path folder, std::int64_t now) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    if (auto text = ReadWholeFile(file())) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            engine::Log::Warning("notifications: " + file().string() + " cannot be read" + SetAside(file()) +
                                 "; starting with none scheduled");
        } else {
            int bad = 0;
            ReadList(doc, "scheduled", scheduled_, bad);
            ReadList(doc, "delivered", delivered_, bad);
            if (bad > 0)
                engine::Log::Warning("notifications: " + std::to_string(bad) + " unreadable entr(ies) of " +
                                     file().string() + " dropped");
        }
    }
    // Runs for a fresh start as well, where it finds nothing to move and so creates no file.
    if (MoveDue(now)) Write();
}

std::filesystem::path NotificationsStandIn::file() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

bool NotificationsStandIn::MoveDue(std::int64_t now) {
    bool moved = false;
    // Sorted by time, the front is the next to fire and the loop can stop at the first one not yet
    // due. The stable sort keeps list order among equal times.
    std::stable_sort(scheduled_.begin(), scheduled_.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireAt < b.fireAt; });
    while (!scheduled_.empty() && scheduled_.front().fireAt <= now) {
        delivered_.push_back(scheduled_.front());
        scheduled_.erase(scheduled_.begin());
        moved = true;
    }
    // The newest are at the end, so the cut is made at the front: of 70 entries the first 6 go and
    // 64 stay.
    if (delivered_.size() > kMaxDelivered) delivered_.erase(delivered_.begin(), delivered_.end() - kMaxDelivered);
    return moved;
}

void NotificationsStandIn::Write() const {
    if (folder_.empty()) return;
    nlohmann::ordered_json doc;
    doc["scheduled"] = nlohmann::ordered_json::array();
    doc["delivered"] = nlohmann::ordered_json::array();
    for (auto& n : scheduled_) doc["scheduled"].push_back(ToJson(n));
    for (auto& n : delivered_) doc["delivered"].push_back(ToJson(n));
    WriteFileAtomically(file(), doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void NotificationsStandIn::Schedule(LocalNotification n, std::int64_t now) {
    RecordCall(calls_, "Schedule " + std::to_string(n.id) + " " + std::to_string(n.delaySeconds));
    // Comes before the replacement below, so that an earlier notification with this id that is
    // already due is delivered and not erased. Say id 1 was due at 100 and is scheduled again at
    // 120 with a delay of 60: the old one is delivered, the new one fires at 180.
    MoveDue(now);
    n.fireAt = now + std::max(n.delaySeconds, 0);
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [&](auto& s) { return s.id == n.id; }),
                     scheduled_.end());
    scheduled_.push_back(std::move(n));
    // A delay of zero or less gives fireAt == now, and such a notification is delivered at once.
    MoveDue(now);
    Write();
}

void NotificationsStandIn::Cancel(int id, std::int64_t now) {
    RecordCall(calls_, "Cancel " + std::to_string(id));
    // What is already due moves first, so a cancel reaches only notifications still in the future.
    MoveDue(now);
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [&](auto& s) { return s.id == id; }),
                     scheduled_.end());
    Write();
}

void NotificationsStandIn::ClearDelivered(std::int64_t now) {
    RecordCall(calls_, "ClearDelivered");
    // Notifications that came due since the last call are moved first, so they are cleared along
    // with the rest.
    MoveDue(now);
    delivered_.clear();
    Write();
}

void NotificationsStandIn::Advance(std::int64_t now) {
    if (MoveDue(now)) Write();
}

}  // namespace sdk
