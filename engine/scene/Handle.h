#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

/// Anything that other code may refer to across frames: objects, components,
/// physics bodies and joints. Each one holds a slot in a process-wide table;
/// the slot's generation changes when it dies, so a Handle can always ask
/// "does it still exist" safely and cheaply.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    std::uint32_t HandleIndex() const { return index_; }
    std::uint32_t HandleGeneration() const { return generation_; }

private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

namespace detail {
struct HandleSlot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
};
// The table's slots as they stand (kept up to date as it grows), so that a
// handle is resolved where it is used, without a call.
extern const HandleSlot* g_handleSlots;
extern std::uint32_t g_handleSlotCount;
inline Tracked* ResolveHandle(std::uint32_t index, std::uint32_t generation) {
    if (index >= g_handleSlotCount) return nullptr;
    const HandleSlot& s = g_handleSlots[index];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

/// A checked reference to a Tracked thing of type T. Empty or dead handles
/// resolve to nullptr.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) {
            index_ = static_cast<const Tracked*>(target)->HandleIndex();
            generation_ = static_cast<const Tracked*>(target)->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        Tracked* t = detail::ResolveHandle(index_, generation_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() { index_ = generation_ = 0; }

    bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
