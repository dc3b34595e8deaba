#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace engine {

class Toggle;

/// Toggles of which at most one is on (radio buttons); with switching off
/// allowed, none may be on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// Called by a toggle that turned on: the others turn off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

/// An on/off switch; a click flips it. Its graphic (the check mark) shows
/// while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; listeners hear of a change unless told not to.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGraphic(bool instant);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
