#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/widgets/Toggle.h"

class RateUsDoubleWindow;

/// One star of the rate window: touching it or moving a finger onto it
/// chooses it. Put it before the star's toggle on the object, so that the
/// touches reach it.
class RateUsPointers : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerEnterHandler {
public:
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<RateUsDoubleWindow> rateWindow;

    void Start() override;
    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerEnter(const engine::PointerEventData&) override;
};
