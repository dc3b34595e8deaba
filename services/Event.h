#pragma once
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace services {

/// A multicast event of the service wrappers. Raising needs no check for
/// subscribers; handlers may subscribe or unsubscribe while it is raised
/// (a handler removed during a raise is not called after its removal).
/// A handler bound to an owner is skipped once the owner has died.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) { return Insert({}, false, std::move(handler)); }
    Id Add(engine::Tracked* owner, Handler handler) { return Insert(owner, true, std::move(handler)); }
    void Remove(Id id) { entries_.erase(id); }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) {
        std::vector<Id> ids;
        ids.reserve(entries_.size());
        for (auto& [id, e] : entries_) ids.push_back(id);
        for (Id id : ids) {
            auto it = entries_.find(id);
            if (it == entries_.end()) continue;
            if (it->second.bound && !it->second.owner) {
                entries_.erase(it);
                continue;
            }
            Handler h = it->second.handler;  // the handler may remove itself
            h(args...);
        }
    }

private:
    struct Entry {
        engine::Handle<engine::Tracked> owner;
        bool bound = false;
        Handler handler;
    };
    Id Insert(engine::Tracked* owner, bool bound, Handler handler) {
        Id id = nextId_++;
        entries_[id] = Entry{engine::Handle<engine::Tracked>(owner), bound, std::move(handler)};
        return id;
    }
    std::map<Id, Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace services
