#pragma once
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

#include <vector>

/// One fade request for UIFader::Fade: the widgets under a root go from one
/// alpha to another, and the root is left on or off at the end.
struct FadeSettings {
    engine::Handle<engine::Object> fadeGroupRoot;
    float startAlpha = 0;
    float endAlpha = 0;
    float fadeTime = 0;  ///< seconds
    /// Widgets under the root that keep their alpha.
    std::vector<engine::Handle<engine::Graphic>> fadeExceptions;
    /// The root's active state once the fade has ended.
    bool activateRoot = false;
    /// The fade runs in real time, whatever the time scale.
    bool ignoreTimeScale = true;
};
