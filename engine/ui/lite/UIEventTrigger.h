#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// Event delegates of the second toolkit on a touchable widget: pressed,
/// released, and clicked (released over it).
class UIEventTrigger : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    UIEvent<> onPress, onRelease, onClick;
    void OnPointerDown(const PointerEventData&) override { onPress.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onRelease.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onClick.Invoke(); }
};

}  // namespace engine
