#pragma once
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A press that acts when the finger is lifted over the button it went down
/// on; a drag taken over by a scroll view on the way is no click. Of a quick
/// run of taps it takes the first only, unless it takes quick taps.
class Button : public Selectable, public IPointerClickHandler, public IQuickTapsHandler {
public:
    UIEvent<> onClick;
    /// Every tap of a quick run clicks (a tap counter).
    bool takesQuickTaps = false;
    void OnPointerClick(const PointerEventData&) override;
    bool TakesTapsNow() const override { return isActiveAndEnabled() && IsInteractable(); }
    bool TakesQuickTaps() const override { return takesQuickTaps; }
};

}  // namespace engine
