#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace Ornis {

enum class EventID : std::int32_t { None = 0, RocketCheckerEvent = 1 };

/// A listener: an owner and one of its operations. Two callbacks are equal
/// when they name the same owner and the same operation, so a freshly made
/// callback removes the one registered earlier. A callback whose owner has
/// died is skipped.
class EventCallback {
public:
    template <class T>
    static EventCallback Of(T* owner, void (T::*operation)(const std::any&)) {
        EventCallback cb;
        cb.owner_ = engine::Handle<engine::Tracked>(owner);
        cb.hasOwner_ = true;
        cb.opType_ = std::type_index(typeid(operation));
        static_assert(sizeof(operation) <= sizeof(cb.opBytes_));
        std::memcpy(cb.opBytes_, &operation, sizeof(operation));
        cb.invoke_ = [h = cb.owner_, operation](const std::any& payload) {
            if (auto* t = h.Get()) (static_cast<T*>(t)->*operation)(payload);
        };
        return cb;
    }
    /// A free function as a listener (no owner).
    static EventCallback Of(void (*function)(const std::any&));

    void operator()(const std::any& payload) const;
    bool operator==(const EventCallback& other) const;

private:
    EventCallback() : opType_(typeid(void)) {}
    engine::Handle<engine::Tracked> owner_;
    bool hasOwner_ = false;
    std::type_index opType_;
    unsigned char opBytes_[32] = {};
    std::function<void(const std::any&)> invoke_;
};

/// The process-wide event bus: one chain of callbacks per event id, called
/// in registration order with the poster's payload.
class EventDispatcher : public engine::Component {
public:
    static EventDispatcher& Instance();
    static bool HasInstance();

    void RegisterListener(EventID id, EventCallback callback);
    void RemoveListener(EventID id, const EventCallback& callback);
    void PostEvent(EventID id, const std::any& payload = {});
    void ClearAllListener();

    /// Whether the id has an entry (tests; entries outlive an emptied chain until the next post).
    bool HasEntry(EventID id) const { return _listeners.count(id) > 0; }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Handle<EventDispatcher> s_instance;
    std::map<EventID, std::vector<EventCallback>> _listeners;
};

}  // namespace Ornis
