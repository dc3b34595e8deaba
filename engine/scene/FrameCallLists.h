#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// The per-frame callbacks the world calls on every started component.
enum class FrameCall : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };

constexpr std::uint8_t FrameCallBit(FrameCall call) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(call)); }

/// For each frame callback, the switched-on components (enabled, on an
/// object active in the hierarchy) that may override it, in creation order.
/// A component joins as it is switched on and leaves as it is switched off,
/// so a frame visits only what is on, whatever the level holds. Component's
/// own empty bodies mark the component as having nothing to do there; it
/// then leaves that list for good.
///
/// Entries of leaving components turn null at once (a callback may switch
/// another component off mid-pass) and go at a later Compact. A component
/// that comes back takes its place by creation order: at once in the list
/// being walked (so a pass reaches it if its place is still ahead), else
/// it waits and is merged in before that list's next pass.
class FrameCallLists {
public:
    /// Joins the lists of the callbacks it may have (no-op for those it is on).
    void Add(Component* c);
    /// Off every list, at once.
    void Remove(Component* c);
    /// Off one list, at once, once the component has shown it has no such callback.
    void Drop(Component* c, FrameCall call);
    /// Closes the gaps and merges the comers-back, keeping the order.
    void Compact();

    /// The components on one list, in the order they are called.
    std::vector<Component*> Members(FrameCall call);

    /// Walks one list: Next gives each member in turn, up to (not including)
    /// the components made from `serialBound` on (made during the pass).
    /// A pass begun inside another's callbacks hands back the outer one's
    /// place, for EndPass.
    struct Pass {
        std::size_t list;
        std::size_t cursor;
        std::uint64_t bound;
    };
    Pass BeginPass(FrameCall call, std::uint64_t serialBound);
    Component* Next();
    /// After the call on the member Next gave: it leaves the list if the call
    /// showed it has nothing to do there.
    void AfterCall(Component* c);
    void EndPass(const Pass& outer);

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;  // null once it left
    };
    using List = std::vector<Entry>;
    static constexpr std::size_t kCount = static_cast<std::size_t>(FrameCall::Count);
    static constexpr std::size_t kNoPass = kCount;
    static constexpr std::size_t kWaiting = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

    bool On(const Component* c, std::size_t k) const;
    void Insert(Component* c, std::size_t k);
    void Merge(std::size_t k);

    std::array<List, kCount> lists_;
    std::array<List, kCount> waiting_;  // come back, not yet merged; any order
    std::array<std::size_t, kCount> gaps_{};
    std::size_t passList_ = kNoPass;
    std::size_t cursor_ = 0;  // the member last given by Next, plus one
    std::uint64_t bound_ = 0;
};

}  // namespace engine
