#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace Plonkar::DebugModule {

class SwipeHandler;
namespace Logs {
class LogHandler;
struct LogLine;
}  // namespace Logs
namespace Console {
class DebugConsole;
}

/// The testers' overlay panel on the persistent object "_debug panel". Once
/// the panel exists (the settings screen's hidden taps call `Init`), a swipe
/// down of several fingers opens its bar at the top of the screen: "FPS"
/// (a draggable frame-rate window), "CONSOLE" (every log line since the bar
/// was first opened) and "CUSTOM" (the action the game plugs in); the same
/// swipe up closes it. Other code only asks `isDebug`.
///
/// The bar exists in debug builds only (the CMake option
/// GRUMBOLD_DEBUG_TOOLS): without it `Init` makes no panel, `isDebug` is
/// always false and no gesture opens anything.
class DebugFacade : public engine::Component {
public:
    static constexpr const char* kObjectName = "_debug panel";
    /// The console restarts from its newest line once its messages pass this
    /// many characters.
    static constexpr int kConsoleCharacters = 5000;

    /// The panel, made (and kept across scene loads) when there is none;
    /// null without a running game or in a build without the debug tools.
    static DebugFacade* instance();
    /// The panel exists and its bar is open; never makes the panel.
    static bool isDebug();
    /// Opens or closes the bar of the existing panel, as the swipe does;
    /// without a panel there is nothing to open (logged) and the flag stays false.
    static void isDebug(bool open);
    /// The action of the panel's "CUSTOM" button (the panel is made when
    /// there is none); an empty action without a panel.
    static std::function<void()> CustomAction();
    static void CustomAction(std::function<void()> action);
    /// Makes sure the panel exists: false in a build without the debug tools.
    static bool Init();
    /// Where the bar is drawn on a screen of that size (pixels from the top-left).
    /// The middle half of the screen's top edge, 7.5% of its height tall.
    static engine::Rect BarRect(int screenWidth, int screenHeight) {
        const float w = static_cast<float>(screenWidth) * 0.5f, h = static_cast<float>(screenHeight) * 0.075f;
        return {w * 0.5f, 0, w, h};
    }
    /// Registers the debug module's templates (the console's, in debug builds).
    static void RegisterTemplates(engine::World& world);

    // The bar's buttons.
    void OnFPS();
    void OnConsole();
    void OnCustom();
    // The swipe's handlers.
    void OnShowPanelEvent() { OnShow(); }
    void OnHidePanelEvent() { OnHide(); }
    void OnShow();
    void OnHide();

    /// The console's text: one line per log line since the bar was first opened.
    const std::string& consoleText() const { return s; }

    void OnEnable() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void OnReceiveLog(const Logs::LogLine& log);

    static engine::Handle<DebugFacade> p_instance;

    bool pIsDebug = false;
    engine::Handle<Logs::LogHandler> logHandler;
    engine::Handle<Console::DebugConsole> console;
    engine::Handle<SwipeHandler> swipe;
    std::function<void()> customAction = [] {};
    int counletter = 0;
    std::string s;
    bool isFirstOpen = false;
    bool showFPS = false;
};

}  // namespace Plonkar::DebugModule
