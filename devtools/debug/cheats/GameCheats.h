#pragma once
// The testers' cheat menu (debug builds only): the debug module's "CUSTOM"
// action once the settings screen has opened the module.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "devtools/debug/windows/ButtonInfo.h"

#include <string>
#include <vector>

namespace Plonkar::DebugModule::DebugWindows {
class ModalWindow;
}

/// A dialog of 21 buttons that change the player's progress, coins and fuel
/// rule, and open windows and services on demand, with a smaller dialog of
/// its own that opens levels. Both are built once per scene and shown again
/// after; a press traces `cheat CAPTION`, runs the cheat and closes the
/// dialog. The component lives on "_cheats" in the scene that was active
/// when the menu was first asked for, and goes with it.
class GameCheats : public engine::Component {
public:
    using ButtonInfo = Plonkar::DebugModule::DebugWindows::ButtonInfo;
    static constexpr const char* kObjectName = "_cheats";
    static constexpr const char* kCheatsQuestion = "Some game cheats";
    static constexpr const char* kLevelsQuestion = "Open Level:";

    /// The live menu, made on "_cheats" when there is none; then shows the cheat dialog.
    static void Create();
    /// The live menu; null before the first Create and after its scene went.
    static GameCheats* pInstance() { return s_instance.Get(); }

    /// The current scene's modal layer, kept after the first ask.
    Plonkar::DebugModule::DebugWindows::ModalWindow* modal();
    /// The cheat dialog: the one built in this scene again, or a new one.
    void Show();
    /// The level dialog, the same way.
    void ShowInApps();

    /// The cheat dialog's buttons in their order; the energy caption says
    /// what a press does to the fuel rule as it stands now.
    std::vector<ButtonInfo> CheatButtons();
    static std::vector<ButtonInfo> LevelButtons();

    /// When the active scene is `scene`, loads it again through the transit
    /// scene so that it shows the changed progress; otherwise nothing.
    static void ReloadIf(const std::string& scene);
    /// Marks the first `count` levels of packs 1..4, levels 1..9, that lack
    /// the star (or, with `cups`, the cup) open, complete and starred (or
    /// cupped), and stores the levels record. The number marked.
    static int MarkLevels(bool cups, int count = 8);
    /// Opens the `count` levels that follow the active one, in the order the
    /// game opens them; the active level stays.
    static void OpenNextLevels(int count);

    int cheatsWindowID = -1;
    int cheatsLevelWindowID = -1;

    void OnDestroy() override;

private:
    static engine::Handle<GameCheats> s_instance;
    engine::Handle<Plonkar::DebugModule::DebugWindows::ModalWindow> _modal;
};
