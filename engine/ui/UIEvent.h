#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners that a widget raises: a button's click, a toggle's or
/// slider's new value, a tween's end. Listeners added while it is raised wait
/// for the next time; removed ones are not called again.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Listener l) {
        listeners_.push_back({++lastId_, std::move(l)});
        return lastId_;
    }
    void RemoveListener(Id id) {
        for (auto& e : listeners_)
            if (e.id == id) e.fn = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.fn = nullptr;
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& e : listeners_) n += e.fn != nullptr;
        return n;
    }
    void Invoke(Args... args) {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            auto fn = listeners_[i].fn;  // a copy: the listener may remove itself
            if (fn) fn(args...);
        }
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace engine
