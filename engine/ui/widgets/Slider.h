#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A value between a minimum and a maximum, set by pressing or dragging
/// along it; its fill grows with the value and its handle sits at it.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Its anchors follow the value (it fills its parent up to the value).
    Handle<RectTransform> fillRect;
    /// Its anchors sit at the value (inside its parent, the handle's slide area).
    Handle<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float n, bool notify = true);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const PointerEventData& e) override;
    void Start() override;

private:
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
