#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>

namespace Plonkar::DebugModule {

/// The testers' overlay panel on the persistent object "_debug panel": whether
/// its bar is open, and the custom action its "CUSTOM" button runs. Other
/// code only asks `isDebug`; the panel is made by `Init` (the settings
/// screen's hidden taps) or by the first use of `instance`.
class DebugFacade : public engine::Component {
public:
    static constexpr const char* kObjectName = "_debug panel";

    /// The panel, made (and kept across scene loads) when there is none.
    static DebugFacade* instance();
    /// The panel exists and its bar is open; never makes the panel.
    static bool isDebug();
    /// Opens or closes the bar of the existing panel; without a panel there is
    /// nothing to open (logged) and the flag stays false.
    static void isDebug(bool open);
    /// The action of the panel (made when there is none); an empty action without a world.
    static std::function<void()> CustomAction();
    static void CustomAction(std::function<void()> action);
    /// Makes sure the panel exists.
    static bool Init();

    void OnDestroy() override;

private:
    static engine::Handle<DebugFacade> p_instance;

    bool pIsDebug = false;
    std::function<void()> customAction = [] {};
};

}  // namespace Plonkar::DebugModule
