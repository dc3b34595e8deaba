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

/// For each frame callback, the components that may override it, in creation
/// order. Component's own empty bodies mark the component as having nothing
/// to do there; it then leaves that list, so a frame only visits components
/// with work to do. Entries of removed components turn null at once (a
/// callback may destroy another component mid-pass) and go at a later
/// Compact, once they are a good share of their list.
class FrameCallLists {
public:
    void Add(Component* c);
    /// Off every list, at once.
    void Remove(Component* c);
    /// Off one list, at once, once the component has shown it has no such callback.
    void Drop(Component* c, FrameCall call);
    const std::vector<Component*>& Of(FrameCall call) const { return lists_[Index(call)]; }
    /// Closes the gaps, keeping the order; only lists where they add up.
    void Compact();

private:
    static std::size_t Index(FrameCall call) { return static_cast<std::size_t>(call); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(FrameCall::Count);
    std::array<std::vector<Component*>, kCount> lists_;
    std::array<std::size_t, kCount> gaps_{};
};

}  // namespace engine
