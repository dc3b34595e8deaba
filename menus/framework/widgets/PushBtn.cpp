#include "menus/framework/widgets/PushBtn.h"

#include "core/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

void PushBtn::OnClick() { Audio::PlayAsync("btn_push"); }

void PushBtn::Start() {
    // Listening to the control (rather than catching the click itself) leaves
    // the click with the control, whichever component came first.
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { OnClick(); });
    } else if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener([this](bool) { OnClick(); });
    } else {
        engine::Log::Warning("PushBtn on \"" + gameObject().name() + "\" has no button or toggle to listen to");
    }
}
