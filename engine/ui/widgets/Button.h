#pragma once
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A press that acts when the finger is lifted over the button it went down
/// on; a drag taken over by a scroll view on the way is no click.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
