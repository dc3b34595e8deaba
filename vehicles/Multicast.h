#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace grumbold {

/// A multicast event: subscribers are called in the order they were added.
/// Add returns an id for Remove. A handler may add or remove subscribers
/// (itself included) while the event is being raised: removed ones are not
/// called any more, added ones wait for the next raise.
template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        int id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (const auto& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end()) continue;
            Callback copy = it->callback;  // the handler may remove itself
            copy(args...);
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace grumbold
