/*
 * Keeps a toggle's value, its check mark and its group in step. A toggle turning on has its group
 * turn the others off, then fades its own graphic and tells its listeners. The group holds
 * handles, which toggles add and remove through SetGroup and OnDestroy.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops handles whose toggle is gone.
    std::erase_if(toggles_, [t](auto& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](auto& h) { return h && h->isOn(); });
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // Set before the group is told, so listeners of the toggles being turned off already see this
    // one on. Their events come before this toggle's own.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff) return;  // a radio button is turned off by another
    SetIsOn(!isOn_);
}

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

}  // namespace engine
