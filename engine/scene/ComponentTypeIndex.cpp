#include "engine/scene/ComponentTypeIndex.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

std::size_t ComponentTypeIndex::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

bool ComponentTypeIndex::Matches(TypeList& list, const Component* c) {
    // Membership follows from the dynamic type alone; dynamic_cast is asked
    // once per type. Two numbers for one type would only ask twice.
    const std::uint32_t kind = c->typeKind_;
    if (kind == 0) return list.matches(c);  // never numbered
    if (kind >= list.verdicts.size()) list.verdicts.resize(kind + 1, 0);
    std::uint8_t& v = list.verdicts[kind];
    if (v == 0) v = list.matches(c) ? 2 : 1;
    return v == 2;
}

void ComponentTypeIndex::Fill(TypeList& list, const std::vector<Component*>& all) const {
    // Room for every type numbered so far, so that a known verdict is read
    // in place; dynamic_cast runs once per type met.
    list.verdicts.resize(kinds_.size() + 1, 0);
    for (Component* c : all) {
        if (!c) continue;
        const std::uint32_t kind = c->typeKind_;
        const std::uint8_t v = kind != 0 && kind < list.verdicts.size() ? list.verdicts[kind] : 0;
        if (v == 1 || (v == 0 && !Matches(list, c))) continue;
        list.serials.push_back(c->typeSerial_);
        list.members.push_back(c);
    }
}

const std::vector<ComponentTypeIndex::TypeList*>& ComponentTypeIndex::ListsHolding(const Component* c) {
    const std::uint32_t kind = c->typeKind_;
    if (kind >= kindLists_.size()) kindLists_.resize(kind + 1);
    KindLists& k = kindLists_[kind];
    if (k.listsMade != listsMade_) {
        k.lists.clear();
        for (auto& list : lists_)
            if (list && Matches(*list, c)) k.lists.push_back(list.get());
        k.listsMade = listsMade_;
    }
    return k.lists;
}

std::ptrdiff_t ComponentTypeIndex::Position(const TypeList& list, std::uint64_t serial) {
    auto it = std::lower_bound(list.serials.begin(), list.serials.end(), serial);
    if (it == list.serials.end() || *it != serial) return -1;
    return it - list.serials.begin();
}

std::uint64_t ComponentTypeIndex::SerialOf(const Component* c) { return c->typeSerial_; }
std::uint32_t ComponentTypeIndex::KindOf(const Component* c) { return c->typeKind_; }

void ComponentTypeIndex::Add(Component* c) {
    c->typeSerial_ = nextSerial_++;
    const auto kind = kinds_.try_emplace(&typeid(*c), static_cast<std::uint32_t>(kinds_.size() + 1)).first->second;
    c->typeKind_ = kind;
    for (TypeList* list : ListsHolding(c)) {
        list->serials.push_back(c->typeSerial_);
        list->members.push_back(c);
        ++list->stamp;
    }
}

// A list holds only components of the types it matches: the verdict on a
// numbered type, once known, rules most lists out without a search.
void ComponentTypeIndex::Remove(Component* c) {
    auto leave = [c](TypeList& list) {
        std::ptrdiff_t at = Position(list, c->typeSerial_);
        if (at < 0 || list.members[static_cast<std::size_t>(at)] != c) return;
        list.members[static_cast<std::size_t>(at)] = nullptr;
        ++list.holes;
    };
    if (c->typeKind_ != 0) {
        for (TypeList* list : ListsHolding(c)) leave(*list);
        return;
    }
    for (auto& list : lists_)
        if (list) leave(*list);
}

void ComponentTypeIndex::Enabled(const Component* c) {
    if (c->typeKind_ != 0) {
        for (TypeList* list : ListsHolding(c))
            if (Position(*list, c->typeSerial_) >= 0) ++list->stamp;
        return;
    }
    for (auto& list : lists_)
        if (list && Position(*list, c->typeSerial_) >= 0) ++list->stamp;
}

void ComponentTypeIndex::Compact() {
    for (auto& list : lists_) {
        // Closing holes costs a walk of the whole list, so a few wait for more.
        if (!list || list->holes == 0 || list->holes * 4 < list->members.size()) continue;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list->members.size(); ++i)
            if (list->members[i]) {
                list->members[kept] = list->members[i];
                list->serials[kept] = list->serials[i];
                ++kept;
            }
        list->members.resize(kept);
        list->serials.resize(kept);
        list->holes = 0;
    }
}

}  // namespace engine
