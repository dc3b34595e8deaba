/*
 * Places and scales a set of cards anew each time ScreenLayout's hooks call Fit, working from the
 * screen's current size, so no earlier layout is carried over.
 */
#include "menus/framework/building/ScreenLayout.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"

#include <algorithm>

bool ScreenLayout::Portrait() const {
    const auto& screen = world().screen();
    return screen.height > screen.width;
}

void CardRowLayout::Fit(bool portrait) {
    float scale = portraitScale, firstRow = top, pitch = rowStep, apart = column;
    if (portrait && reachUp + reachDown > 0 && !cards.empty()) {
        const auto& screen = world().screen();
        const float unit = engine::UILayout::ScreenScale(gameObject());
        const float height = unit > 0 ? static_cast<float>(screen.height) / unit : 0;
        // Rounds up, so five cards take three rows.
        const int rows = static_cast<int>(cards.size() + 1) / 2;
        const float room = height - barRoom - edgeGap;
        const float reach = reachUp + reachDown;
        // With 1888 of room, a reach of 400 and three rows, (1888 - 40) / 1200 gives 1.54. More
        // room stops at `portraitScale`, which must be at least 0.1 for std::clamp.
        scale = std::clamp((room - rowGap * (rows - 1)) / (reach * rows), 0.1f, portraitScale);
        pitch = reach * scale + rowGap;
        // The rows in the middle of the room.
        const float block = pitch * rows - rowGap, roomTop = height / 2 - barRoom;
        // Heights count up from the canvas middle; room left over is split evenly above and below
        // the rows.
        firstRow = roomTop - (room - block) / 2 - reachUp * scale;
        apart = (cardWidth * scale + columnGap) / 2;
    }
    for (std::size_t k = 0; k < cards.size(); ++k) {
        auto* card = cards[k].Get();
        auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
        // An empty handle still uses up its index, so the other cards keep their places.
        if (!rect) continue;
        const int i = static_cast<int>(k);
        if (!portrait) {
            rect->SetAnchoredPosition({first.x + step * i, first.y});
            card->SetLocalScale({1, 1});
            continue;
        }
        const int row = i / 2, side = i % 2;
        // An even index in last place has no partner: with five cards, index 4 goes to x 0.
        const bool alone = i == static_cast<int>(cards.size()) - 1 && side == 0;
        const float x = alone ? 0.0f : (side == 0 ? -apart : apart);
        rect->SetAnchoredPosition({x, firstRow - pitch * row});
        card->SetLocalScale({scale, scale});
    }
}
