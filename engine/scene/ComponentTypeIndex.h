#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// The world's components by type, so that finding them costs in proportion
/// to the answer rather than to every component. A type's list is made by one
/// scan on its first query and kept up to date from then on: each component
/// added is tested once against every listed type, a removed one leaves an
/// empty entry until the next Compact. Lists keep creation order.
class ComponentTypeIndex {
public:
    /// A component of any type joins the world.
    void Add(Component* c);
    /// The component leaves the world (before it is freed).
    void Remove(Component* c);
    /// The component was switched on: lookups of its types may now answer differently.
    void Enabled(const Component* c);
    /// Drops the entries of removed components, in lists where they add up.
    void Compact();
    /// The creation serial the next component will have.
    std::uint64_t nextSerial() const { return nextSerial_; }

    /// Every component in the world that is a T (live or waiting to be
    /// destroyed), in creation order; null where one was removed.
    template <class T>
    const std::vector<Component*>& Of(const std::vector<Component*>& all) {
        return ListOf<T>(all).members;
    }
    /// Whether `c`, a component of the world, is a T; cheaper than dynamic_cast
    /// for the many components that are not.
    template <class T>
    bool Is(const Component* c, const std::vector<Component*>& all) {
        const TypeList& list = ListOf<T>(all);
        // A dynamic type known not to be a T answers at once; the rest are searched.
        if (const std::uint32_t kind = KindOf(c); kind != 0 && kind < list.verdicts.size() && list.verdicts[kind] == 1)
            return false;
        return Position(list, SerialOf(c)) >= 0;
    }
    /// Grows whenever a T joins the world or is switched on.
    template <class T>
    std::uint64_t Stamp(const std::vector<Component*>& all) {
        return ListOf<T>(all).stamp;
    }

private:
    struct TypeList {
        bool (*matches)(const Component*) = nullptr;
        // Whether a component of each dynamic type is a member: worked out by
        // `matches` for the first of its type, then looked up. 0 unknown, 1 no, 2 yes.
        std::vector<std::uint8_t> verdicts;
        std::vector<std::uint64_t> serials;  // ascending, one per member
        std::vector<Component*> members;
        std::uint64_t stamp = 0;
        std::size_t holes = 0;  // null members, closed once they add up
    };

    static std::size_t NextSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    template <class T>
    TypeList& ListOf(const std::vector<Component*>& all) {
        const std::size_t slot = SlotOf<T>();
        if (slot >= lists_.size()) lists_.resize(slot + 1);
        if (!lists_[slot]) {
            auto list = std::make_unique<TypeList>();
            list->matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            Fill(*list, all);
            lists_[slot] = std::move(list);
            ++listsMade_;
        }
        return *lists_[slot];
    }
    void Fill(TypeList& list, const std::vector<Component*>& all) const;
    static bool Matches(TypeList& list, const Component* c);
    static std::ptrdiff_t Position(const TypeList& list, std::uint64_t serial);
    static std::uint64_t SerialOf(const Component* c);
    static std::uint32_t KindOf(const Component* c);
    /// The lists that hold components of c's dynamic type (c numbered), in
    /// slot order; worked out once per type and again after a list is made.
    const std::vector<TypeList*>& ListsHolding(const Component* c);

    struct KindLists {
        std::uint64_t listsMade = 0;  // listsMade_ when `lists` was worked out
        std::vector<TypeList*> lists;
    };

    std::vector<std::unique_ptr<TypeList>> lists_;  // by type slot; null for types never asked for
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<const void*, std::uint32_t> kinds_;  // dynamic types (their type_info) numbered
    std::vector<KindLists> kindLists_;  // by dynamic type's number
    std::uint64_t listsMade_ = 1;
};

}  // namespace engine
