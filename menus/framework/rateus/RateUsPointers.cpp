/*
 * Passes a press on a star, or a pointer moving onto it, to the rate window, which sets all the
 * stars; without a window nothing happens.
 */
#include "menus/framework/rateus/RateUsPointers.h"

#include "engine/scene/Object.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"

void RateUsPointers::Start() {
    if (!toggle.Get()) toggle = GetComponent<engine::Toggle>();
}

void RateUsPointers::OnPointerDown(const engine::PointerEventData&) {
    if (auto* w = rateWindow.Get()) w->OnStartSelect(this);
}

void RateUsPointers::OnPointerEnter(const engine::PointerEventData&) {
    if (auto* w = rateWindow.Get()) w->OnStartSelect(this);
}
