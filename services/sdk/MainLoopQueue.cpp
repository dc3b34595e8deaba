/*
 * Holds posted callbacks until their frame is reached, then runs them by frame and posting order.
 */
#include "services/sdk/MainLoopQueue.h"

#include <algorithm>

namespace sdk {

void MainLoopQueue::Post(int frames, std::function<void()> answer) {
    if (!answer) return;
    items_.push_back({currentFrame() + std::max(frames, 1), nextOrder_++, std::move(answer)});
}

void MainLoopQueue::RunDue(std::int64_t frame) {
    // The due items leave items_ before the first one runs, because an answer may call Post and so
    // reallocate items_.
    std::vector<Item> due;
    auto split = std::stable_partition(items_.begin(), items_.end(), [frame](const Item& i) { return i.due > frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(items_.end()));
    items_.erase(split, items_.end());
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& item : due) item.answer();
}

}  // namespace sdk
