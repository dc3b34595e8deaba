/*
 * Lines children up in two passes: the first gathers their widths and the total, the second places
 * them from the row's left end. It runs again in each LateUpdate, so a changed text width moves
 * the whole row.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/layout/UILayout.h"

#include <vector>

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    struct Item {
        RectTransform* rect;
        float width;
    };
    std::vector<Item> items;
    float total = 0;
    for (Object* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const Text* text = child->GetComponent<Text>();
        // A disabled Text does not set the width; the child's rectangle does.
        const float width = text && text->enabled() ? text->preferredWidth() : rt->size().x;
        items.push_back({rt, width});
        total += width;
    }
    if (items.empty()) return;
    total += spacing * static_cast<float>(items.size() - 1);
    const Rect own = UILayout::LocalRect(gameObject());
    // Widths of 20 and 50 with a spacing of 10 total 80, so the row starts 40 left of the centre.
    float x = own.center().x - total / 2;
    for (const Item& item : items) {
        RectTransform& rt = *item.rect;
        // Anchored at the middle of the row, so the position is measured from its centre.
        rt.anchorMin.x = rt.anchorMax.x = 0.5f;
        rt.sizeDelta.x = item.width;
        const Vec2 at = rt.anchoredPosition();
        rt.SetAnchoredPosition({x + rt.pivot.x * item.width - own.center().x, at.y});
        x += item.width + spacing;
    }
}

}  // namespace engine
