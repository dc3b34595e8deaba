#pragma once
#include "engine/scene/Component.h"

/// The click sound of a control: a press of the button or toggle on the same
/// object plays "btn_push" (overlapping presses each sound).
class PushBtn : public engine::Component {
public:
    void OnClick();
    void Start() override;
};
