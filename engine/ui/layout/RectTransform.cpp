/*
 * Converts margins and wanted sizes into the anchors, sizeDelta and local position from which
 * UILayout computes the rectangle.
 */
#include "engine/ui/layout/RectTransform.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition(); }
void RectTransform::SetAnchoredPosition(Vec2 p) { gameObject().SetLocalPosition(p); }

void RectTransform::Stretch(Vec2 marginMin, Vec2 marginMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = -(marginMin + marginMax);
    // The lower-left corner lands at marginMin inside the parent's.
    Vec2 m = marginMin + marginMax;
    // Margins of 10 left and 20 right with a pivot of 0.5 give x = 10 - 15 = -5.
    SetAnchoredPosition({marginMin.x - pivot.x * m.x, marginMin.y - pivot.y * m.y});
}

Rect RectTransform::rect() const { return UILayout::LocalRect(gameObject()); }

void RectTransform::SetSizeWithCurrentAnchors(Vec2 s) {
    Vec2 parentSize = UILayout::ParentRect(gameObject()).size();
    Vec2 span = anchorMax - anchorMin;
    // The anchors' span already supplies part of the size: for 300 in a parent 400 wide with a
    // full span, sizeDelta becomes -100.
    sizeDelta = {s.x - parentSize.x * span.x, s.y - parentSize.y * span.y};
}

}  // namespace engine
