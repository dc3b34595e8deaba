/*
 * Centres a debug dialog in its parent and sizes it from what its button grid prefers.
 */
#include "devtools/debug/windows/DialogBoxFit.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"

#include <algorithm>

namespace Plonkar::DebugModule::DebugWindows {

void DialogBoxFit::Fit() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    auto* g = grid.Get();
    if (!rt || !g || !gameObject().parent()) return;
    const engine::Rect room = engine::UILayout::ParentRect(gameObject());
    const engine::Vec2 block = g->PreferredSize();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // The screen share is applied last, so it beats minWidth: a grid 778 wide gives 838, but in a
    // room 700 wide the dialog gets 588.
    rt->sizeDelta = {std::min(std::max(block.x + marginX, minWidth), room.width * maxWidthShare),
                     std::min(block.y + marginY, room.height * maxHeightShare)};
}

}  // namespace Plonkar::DebugModule::DebugWindows
