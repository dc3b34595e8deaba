/*
 * Keeps one serial-ordered list per frame callback and walks it while the callbacks themselves
 * switch components on and off. Each component remembers its place per list in frameCallIndex_,
 * where the top bit (kWaiting) means a place in waiting_ instead of lists_. Leaving only nulls an
 * entry, so other places stay valid until Merge or Compact moves entries and rewrites them. A pass
 * runs BeginPass, then Next and AfterCall in turn, then EndPass with what BeginPass returned.
 */
#include "engine/scene/FrameCallLists.h"

#include "engine/scene/Component.h"

#include <algorithm>

namespace engine {

namespace {
constexpr auto kBySerial = [](const auto& a, const auto& b) { return a.serial < b.serial; };
}  // namespace

// Drop leaves the stored index as it was, so the index alone proves nothing: the entry it points
// at must exist and still name this component.
bool FrameCallLists::On(const Component* c, std::size_t k) const {
    const std::size_t i = c->frameCallIndex_[k];
    if (i & kWaiting) {
        const std::size_t j = i & ~kWaiting;
        return j < waiting_[k].size() && waiting_[k][j].component == c;
    }
    return i < lists_[k].size() && lists_[k][i].component == c;
}

void FrameCallLists::Add(Component* c) {
    for (std::size_t k = 0; k < kCount; ++k) {
        if (c->frameCallsSkipped_ & FrameCallBit(static_cast<FrameCall>(k))) continue;
        if (!On(c, k)) Insert(c, k);
    }
}

// Expects that c is not on list k yet; Add checks this with On. The search works because entries
// that went null keep their serials, so the list stays sorted.
void FrameCallLists::Insert(Component* c, std::size_t k) {
    auto& list = lists_[k];
    const std::uint64_t serial = c->typeSerial_;
    // The newest component of all: its place is at the end.
    if (list.empty() || list.back().serial < serial) {
        c->frameCallIndex_[k] = list.size();
        list.push_back({serial, c});
        return;
    }
    auto it = std::lower_bound(list.begin(), list.end(), Entry{serial, nullptr}, kBySerial);
    const auto at = static_cast<std::size_t>(it - list.begin());
    if (it != list.end() && it->serial == serial) {
        // Its own place, left empty when it went off.
        it->component = c;
        c->frameCallIndex_[k] = at;
        --gaps_[k];
        return;
    }
    // Inserting here would shift every later entry for each component that returns. Waiting lets
    // Merge place them all in one walk.
    if (k != passList_) {
        c->frameCallIndex_[k] = waiting_[k].size() | kWaiting;
        waiting_[k].push_back({serial, c});
        return;
    }
    // The list being walked takes it at once; the walk keeps its place.
    list.insert(it, {serial, c});
    // Everything from the insertion point on has moved up by one, so the stored places must
    // follow.
    for (std::size_t i = at; i < list.size(); ++i)
        if (Component* m = list[i].component) m->frameCallIndex_[k] = i;
    // Keeps cursor_ - 1 on the member being called. With cursor_ at 3, an insertion at 1 moves
    // that member from 2 to 3 and cursor_ to 4; an insertion at 3 leaves cursor_ alone and is
    // given next.
    if (at < cursor_) ++cursor_;
}

void FrameCallLists::Remove(Component* c) {
    for (std::size_t k = 0; k < kCount; ++k) Drop(c, static_cast<FrameCall>(k));
}

void FrameCallLists::Drop(Component* c, FrameCall call) {
    const auto k = static_cast<std::size_t>(call);
    const std::size_t i = c->frameCallIndex_[k];
    if (i & kWaiting) {
        const std::size_t j = i & ~kWaiting;
        // A null in waiting_ is not counted in gaps_, which covers lists_ alone; Merge erases it.
        if (j < waiting_[k].size() && waiting_[k][j].component == c) waiting_[k][j].component = nullptr;
        return;
    }
    auto& list = lists_[k];
    if (i < list.size() && list[i].component == c) {
        list[i].component = nullptr;
        ++gaps_[k];
    }
}

// Rebuilds the list from its live entries and the waiting ones, closing gaps on the way. Serials
// 2, 5, 9 with 5 gone, and 7, 3 waiting, become 2, 3, 7, 9. With nothing waiting it returns at
// once and the gaps stay.
void FrameCallLists::Merge(std::size_t k) {
    auto& waiting = waiting_[k];
    if (waiting.empty()) return;
    // Nulls must go first, because the loop that stores the new places dereferences each merged
    // component.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Entry& e) { return !e.component; }),
                  waiting.end());
    std::sort(waiting.begin(), waiting.end(), kBySerial);
    auto& list = lists_[k];
    List merged;
    merged.reserve(list.size() - gaps_[k] + waiting.size());
    std::size_t w = 0;
    for (const Entry& e : list) {
        if (!e.component) continue;
        while (w < waiting.size() && waiting[w].serial < e.serial) merged.push_back(waiting[w++]);
        merged.push_back(e);
    }
    while (w < waiting.size()) merged.push_back(waiting[w++]);
    for (std::size_t i = 0; i < merged.size(); ++i) merged[i].component->frameCallIndex_[k] = i;
    list = std::move(merged);
    waiting.clear();
    gaps_[k] = 0;
}

void FrameCallLists::Compact() {
    for (std::size_t k = 0; k < kCount; ++k) {
        // Moving entries of the list being walked would leave cursor_ pointing at the wrong
        // member.
        if (k == passList_) continue;
        Merge(k);
        auto& list = lists_[k];
        // Closing gaps costs a walk of the whole list, so a few wait for more.
        if (gaps_[k] == 0 || gaps_[k] * 4 < list.size()) continue;
        // Reached once a quarter of the list is gaps: of 40 entries, 9 gaps wait and 10 are
        // closed.
        gaps_[k] = 0;
        std::size_t kept = 0;
        for (const Entry& e : list) {
            if (!e.component) continue;
            e.component->frameCallIndex_[k] = kept;
            list[kept++] = e;
        }
        list.resize(kept);
    }
}

std::vector<Component*> FrameCallLists::Members(FrameCall call) {
    const auto k = static_cast<std::size_t>(call);
    if (k != passList_) Merge(k);
    std::vector<Component*> out;
    for (const Entry& e : lists_[k])
        if (e.component) out.push_back(e.component);
    return out;
}

FrameCallLists::Pass FrameCallLists::BeginPass(FrameCall call, std::uint64_t serialBound) {
    // Saves the enclosing pass, or kNoPass if there is none, before the fields are overwritten.
    Pass outer{passList_, cursor_, bound_};
    const auto k = static_cast<std::size_t>(call);
    Merge(k);
    passList_ = k;
    cursor_ = 0;
    bound_ = serialBound;
    return outer;
}

Component* FrameCallLists::Next() {
    const auto& list = lists_[passList_];
    while (cursor_ < list.size()) {
        const Entry& e = list[cursor_++];
        // Serials ascend, so the first one at the bound ends the pass for all that follow.
        if (e.serial >= bound_) {
            cursor_ = list.size();
            return nullptr;
        }
        if (e.component) return e.component;
    }
    return nullptr;
}

void FrameCallLists::AfterCall(Component* c) {
    const auto call = static_cast<FrameCall>(passList_);
    // The entry is gone if the call switched off or destroyed its own component.
    if ((c->frameCallsSkipped_ & FrameCallBit(call)) && lists_[passList_][cursor_ - 1].component == c) Drop(c, call);
}

// Nested passes must end in the reverse order of their beginning, each with its own saved place.
void FrameCallLists::EndPass(const Pass& outer) {
    passList_ = outer.list;
    cursor_ = outer.cursor;
    bound_ = outer.bound;
}

}  // namespace engine
