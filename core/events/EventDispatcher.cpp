/*
 * Delivers events to listeners stored per id. A callback pairs an invoker with an owner handle and
 * the raw bytes of its operation, and removal matches on these. The bus is created on first use;
 * Awake settles which component stays as the shared one, and OnDestroy lets it go so a later call
 * can build another.
 */
#include "core/events/EventDispatcher.h"

#include "engine/scene/World.h"

namespace Ornis {

engine::Handle<EventDispatcher> EventDispatcher::s_instance;

EventCallback EventCallback::Of(void (*function)(const std::any&)) {
    EventCallback cb;
    // The function's type and pointer bytes are kept beside `invoke_` because two std::function
    // objects cannot be compared with each other.
    cb.opType_ = std::type_index(typeid(function));
    std::memcpy(cb.opBytes_, &function, sizeof(function));
    cb.invoke_ = function;
    return cb;
}

void EventCallback::operator()(const std::any& payload) const {
    if (invoke_) invoke_(payload);
}

bool EventCallback::operator==(const EventCallback& other) const {
    return hasOwner_ == other.hasOwner_ && owner_ == other.owner_ && opType_ == other.opType_ &&
           std::memcmp(opBytes_, other.opBytes_, sizeof opBytes_) == 0;
}

EventDispatcher& EventDispatcher::Instance() {
    if (auto* bus = s_instance.Get()) return *bus;
    auto* world = engine::World::Current();
    auto* obj = world->CreateObject("Singleton - EventDispatcher");
    // `s_instance` is not set here; Awake does that.
    return *obj->AddComponent<EventDispatcher>();
}

bool EventDispatcher::HasInstance() { return s_instance.Alive(); }

void EventDispatcher::Awake() {
    if (!s_instance || s_instance.Get() == this) {
        s_instance = this;
    } else {
        world().Destroy(&gameObject());
    }
    // Runs on both branches, so a duplicate that has just destroyed its own object still marks the
    // surviving bus as persistent.
    if (auto* bus = s_instance.Get()) world().DontDestroyOnLoad(&bus->gameObject());
}

void EventDispatcher::OnDestroy() {
    // A rejected duplicate also gets here and must leave the shared handle alone.
    if (s_instance.Get() == this) {
        _listeners.clear();
        s_instance.Reset();
    }
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback) {
    _listeners[id].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& chain = it->second;
    // Searched from the back: of equal callbacks A, B, A, the last A goes and the first stays.
    // `std::next(c).base()` is the forward iterator to the element `c` names.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        if (*c == callback) {
            chain.erase(std::next(c).base());
            return;
        }
    }
}

void EventDispatcher::PostEvent(EventID id, const std::any& payload) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // Listeners may register or remove during the post: call a copy.
    auto chain = it->second;
    for (auto& cb : chain) cb(payload);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

}  // namespace Ornis
