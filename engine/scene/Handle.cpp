/*
 * Hands each Tracked a slot in a shared table and publishes the slot array for handles to read.
 * Destruction changes the slot's generation before the slot is reused, so older handles stop
 * matching.
 */
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
namespace {

using Slot = detail::HandleSlot;

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

HandleTable& Table() {
    // Built during the first Tracked's constructor, so it outlives Tracked objects with static
    // storage.
    static HandleTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    auto& t = Table();
    if (!t.free.empty()) {
        index_ = t.free.back();
        t.free.pop_back();
    } else {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        // push_back may have moved the array, so the published pointer is renewed with the count.
        detail::g_handleSlots = t.slots.data();
        detail::g_handleSlotCount = static_cast<std::uint32_t>(t.slots.size());
    }
    t.slots[index_].target = this;
    generation_ = t.slots[index_].generation;
}

Tracked::~Tracked() {
    auto& t = Table();
    Slot& s = t.slots[index_];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "empty handle"
    t.free.push_back(index_);
}

namespace detail {
const HandleSlot* g_handleSlots = nullptr;
std::uint32_t g_handleSlotCount = 0;
}  // namespace detail

}  // namespace engine
