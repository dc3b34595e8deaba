#pragma once
#include "engine/scene/Handle.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast event: handlers are called in the order they were added;
/// raising needs no check for subscribers. A handler may add or remove
/// handlers (itself included) while the event is raised: removed ones are
/// not called any more, added ones wait for the next raise. A handler bound
/// to an owner is dropped once the owner has died.
///
/// The widgets' events know it as `UIEvent` (AddListener ...), the service
/// wrappers' as `services::Event` (Raise), the car's as `Multicast`.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) { return Insert({}, false, std::move(handler)); }
    Id Add(Tracked* owner, Handler handler) { return Insert(owner, true, std::move(handler)); }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.handler = nullptr;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.handler = nullptr;
        Compact();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
            return e.handler && (!e.bound || e.owner);
        }));
    }
    bool HasSubscribers() const { return Count() > 0; }

    void Invoke(Args... args) {
        const Id last = nextId_ - 1;  // handlers added from here on wait
        ++raising_;
        // By index: a handler may add entries, which moves the vector.
        for (std::size_t i = 0; i < entries_.size() && entries_[i].id <= last; ++i) {
            if (!entries_[i].handler) continue;
            if (entries_[i].bound && !entries_[i].owner) {
                entries_[i].handler = nullptr;
                continue;
            }
            Handler h = entries_[i].handler;  // the handler may remove itself
            h(args...);
        }
        --raising_;
        Compact();
    }

    // The names the widgets' callers use.
    Id AddListener(Handler handler) { return Add(std::move(handler)); }
    void RemoveListener(Id id) { Remove(id); }
    void RemoveAllListeners() { Clear(); }
    std::size_t listenerCount() const { return Count(); }
    // The name the service wrappers' callers use.
    void Raise(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handle<Tracked> owner;
        bool bound;
        Handler handler;  ///< null once removed
    };
    Id Insert(Tracked* owner, bool bound, Handler handler) {
        const Id id = nextId_++;
        entries_.push_back({id, Handle<Tracked>(owner), bound, std::move(handler)});
        return id;
    }
    // Removed entries leave only when no raise walks the list.
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
};

namespace detail {
template <class Delegate>
struct MulticastOfDelegate;
template <class... Args>
struct MulticastOfDelegate<std::function<void(Args...)>> {
    using type = Multicast<Args...>;
};
}  // namespace detail

/// The event whose handlers are of a named delegate type
/// (std::function<void(Args...)>): MulticastOf<D>::Handler is D.
template <class Delegate>
using MulticastOf = typename detail::MulticastOfDelegate<Delegate>::type;

}  // namespace engine
