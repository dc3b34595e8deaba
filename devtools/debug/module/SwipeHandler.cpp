#include "devtools/debug/module/SwipeHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Plonkar::DebugModule {

void SwipeHandler::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    for (const engine::Touch& t : input->touches()) {
        const auto same = [&](const FollowedTouch& f) { return f.fingerId == t.fingerId; };
        if (t.phase == engine::TouchPhase::Began) {
            // A finger put down again is followed from its new point.
            std::erase_if(allTouches, same);
            allTouches.push_back({t.fingerId, t.position});
        } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            std::erase_if(allTouches, same);
        }
    }
    if (static_cast<int>(allTouches.size()) < minTouchCount) return;
    if (checkSwipe(Direction::Down)) onShow.Invoke();
    else if (checkSwipe(Direction::Up)) onHide.Invoke();
}

bool SwipeHandler::checkSwipe(Direction direction) const {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input || input->touchCount() != static_cast<int>(allTouches.size())) return false;
    const float height = static_cast<float>(world().screen().height);
    for (const engine::Touch& t : input->touches()) {
        auto it = std::find_if(allTouches.begin(), allTouches.end(),
                               [&](const FollowedTouch& f) { return f.fingerId == t.fingerId; });
        // Pixels grow downwards: a finger that went down has a larger y. One
        // not followed counts as starting at the bottom edge.
        const float startY = it == allTouches.end() ? height : it->start.y;
        const float moved = direction == Direction::Down ? t.position.y - startY : startY - t.position.y;
        if (moved < kShareOfHeight * height) return false;
    }
    return true;
}

}  // namespace Plonkar::DebugModule
