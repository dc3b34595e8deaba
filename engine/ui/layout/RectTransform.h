#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

/// A widget's place inside its parent's rectangle, in canvas units with y up.
/// The anchors are fractions of the parent's rectangle; the pivot is the
/// point of this rectangle that sits at the anchored position, which is the
/// object's local position measured from the anchors' reference point. The
/// object's rotation and scale turn and scale the rectangle about its pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The size beyond the anchors' span (the whole size when the anchors meet).
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    /// Both anchors at one point of the parent, with a fixed size.
    void SetAnchor(Vec2 anchor, Vec2 size) {
        anchorMin = anchorMax = anchor;
        sizeDelta = size;
    }
    /// Anchored to the parent's edges with the given margins (left-bottom, right-top) inside them.
    void Stretch(Vec2 marginMin = {}, Vec2 marginMax = {});

    /// The rectangle in its own frame: origin at the pivot, in canvas units.
    Rect rect() const;
    /// The rectangle's size.
    Vec2 size() const { return rect().size(); }
    /// Sets the size along the anchors' span (the way a layout sets it).
    void SetSizeWithCurrentAnchors(Vec2 size);
};

}  // namespace engine
