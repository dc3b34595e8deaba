#include "menus/framework/building/ScreenLayout.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/RectTransform.h"

bool ScreenLayout::Portrait() const {
    const auto& screen = world().screen();
    return screen.height > screen.width;
}

void CardRowLayout::Fit(bool portrait) {
    for (std::size_t k = 0; k < cards.size(); ++k) {
        auto* card = cards[k].Get();
        auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const int i = static_cast<int>(k);
        if (!portrait) {
            rect->SetAnchoredPosition({first.x + step * i, first.y});
            card->SetLocalScale({1, 1});
            continue;
        }
        const int row = i / 2, side = i % 2;
        const bool alone = i == static_cast<int>(cards.size()) - 1 && side == 0;
        const float x = alone ? 0.0f : (side == 0 ? -column : column);
        rect->SetAnchoredPosition({x, top - rowStep * row});
        card->SetLocalScale({portraitScale, portraitScale});
    }
}
