#include "engine/scene/FrameCallLists.h"

#include "engine/scene/Component.h"

namespace engine {

void FrameCallLists::Add(Component* c) {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        if (c->frameCallsSkipped_ & FrameCallBit(static_cast<FrameCall>(k))) continue;
        c->frameCallIndex_[k] = lists_[k].size();
        lists_[k].push_back(c);
    }
}

void FrameCallLists::Remove(Component* c) {
    for (std::size_t k = 0; k < lists_.size(); ++k) Drop(c, static_cast<FrameCall>(k));
}

void FrameCallLists::Drop(Component* c, FrameCall call) {
    auto& list = lists_[Index(call)];
    const std::size_t i = c->frameCallIndex_[Index(call)];
    if (i < list.size() && list[i] == c) {
        list[i] = nullptr;
        ++gaps_[Index(call)];
    }
}

void FrameCallLists::Compact() {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        auto& list = lists_[k];
        // Closing gaps costs a walk of the whole list, so a few wait for more.
        if (gaps_[k] == 0 || gaps_[k] * 4 < list.size()) continue;
        gaps_[k] = 0;
        std::size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->frameCallIndex_[k] = kept;
            list[kept++] = c;
        }
        list.resize(kept);
    }
}

}  // namespace engine
