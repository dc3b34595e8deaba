/*
 * Puts the debug tools over a plain menu screen and optionally opens part of them at once. The
 * builder lays out the backdrop, the title and a help line, then adds a component that does the
 * rest in its Start. Start initialises the tools, registers the custom action and reads a stored
 * mode to decide what to open. The custom action and the "dialog" mode both end in the same sample
 * dialog, whose window id is kept in the component so that it is built only once.
 */
#include "app/DebugCheckScene.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/DebugSettings.h"
#include "devtools/debug/windows/ModalWindow.h"
#include "devtools/debug/windows/PopUpWindow.h"

namespace grumbold {
namespace {

using Plonkar::DebugModule::DebugFacade;
using Plonkar::DebugModule::DebugWindows::ModalWindow;
using Plonkar::DebugModule::DebugWindows::PopUpWindow;

class DebugCheck : public engine::Component {
public:
    engine::Handle<engine::Text> help;

    // A failed Init ends here: the help line is replaced, no custom action is registered and the
    // stored mode is not read.
    void Start() override {
        if (!DebugFacade::Init()) {
            if (auto* t = help.Get()) t->text = "This build has no debug tools";
            return;
        }
        engine::Handle<DebugCheck> self(this);
        DebugFacade::CustomAction([self] {
            if (auto* check = self.Get()) check->ShowDialogs();
        });
        const std::string mode = engine::Prefs::Current().GetString("DebugCheck", "");
        // Both modes turn the debug bar on before they use it. Any other stored text, the empty
        // default included, opens nothing.
        if (mode == "open" || mode == "dialog") DebugFacade::isDebug(true);
        if (mode == "open") {
            auto* panel = DebugFacade::instance();
            panel->OnConsole();
            panel->OnFPS();
            engine::Log::Info("debug check: the console shows every log line since the bar first opened");
            engine::Log::Warning("debug check: a warning");
            engine::Log::Error("debug check: an error");
        } else if (mode == "dialog") {
            ShowDialogs();
        }
    }

    /// The custom action: the sample dialog, built once per scene and shown again after.
    void ShowDialogs() {
        // The button callbacks can run long after this call returns, so they hold a handle and
        // look the component up again when pressed.
        engine::Handle<DebugCheck> self(this);
        ShowOnce(dialog_, "Debug dialogs", 2, {
            {"Log a line", [] { engine::Log::Info("debug check: a line for the console"); }, -1},
            {"Log a warning", [] { engine::Log::Warning("debug check: a warning for the console"); }, -1},
            {"Log an error", [] { engine::Log::Error("debug check: an error for the console"); }, -1},
            // Asked from a button of this dialog, the next one waits until this one has closed.
            {"Next dialog", [self] {
                if (auto* c = self.Get()) c->ShowOnce(c->next_, "A second dialog, shown once the first has closed", 1,
                                                      {{"OK", nullptr, -1}});
            }, -1},
            {"Pop-up", [] { if (auto* p = PopUpWindow::instance()) p->Show("A message that closes by itself", 2); }, -1},
            {"Close", nullptr, -1},
        });
    }

private:
    // Shows the dialog kept in `id` again, or builds it as the cheat menu does.
    static void ShowOnce(int& id, const std::string& question, int lines,
                         const std::vector<Plonkar::DebugModule::DebugWindows::ButtonInfo>& buttons) {
        // `id` is a reference to the caller's member, so the number given to a new window is
        // remembered for the next call. When the window still exists it is shown as first built,
        // and `question`, `buttons` and `lines` are ignored. Without a ModalWindow instance
        // nothing happens and `id` keeps its value.
        auto* modal = ModalWindow::instance();
        if (!modal) return;
        if (modal->HasWindow(id)) {
            modal->Show(id, true);
            return;
        }
        id = modal->Show(question, buttons);
        modal->SetDialogLinesCount(id, lines);
    }

    // -1 means not built yet. The ids live in the component, so a newly loaded scene starts from
    // -1 again.
    int dialog_ = -1, next_ = -1;
};

}  // namespace

void BuildDebugCheck(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* canvas = build::Canvas(w, "CanvasHost", 1);
    build::TitleBar(w, canvas, "DEBUG", "");
    // Read once while building: a later change of the setting does not alter the help line.
    const int fingers = Plonkar::DebugModule::DebugSettings::Instance().touchesToSwipe;
    auto* help = build::Label(w, "help", canvas,
                              "Swipe down with " + std::to_string(fingers) + " fingers to open the debug bar",
                              {0, 0}, {1000, 80}, 34);
    auto* check = w.CreateObject("debug check")->AddComponent<DebugCheck>();
    check->help = help;
}

}  // namespace grumbold
