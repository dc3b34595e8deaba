#pragma once
#include "devtools/debug/windows/ButtonInfo.h"
#include "devtools/debug/windows/DialogLayer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace Plonkar::DebugModule::DebugWindows {

/// One dialog of the modal layer.
struct ModalDialogObject {
    DialogType Type = DialogType::DialogBox;
    engine::Handle<engine::Object> Object;
    /// By ButtonInfo::ID; a later button with the same id replaces the entry.
    std::map<int, engine::Handle<engine::Button>> ButtonList;
    /// Run in order when the backdrop is tapped; closes the dialog unless replaced.
    std::vector<std::function<void()>> BackgroundClickActionList;
};

/// The debug tools' modal dialogs: a question over a grid of buttons on a
/// dimmed backdrop, one at a time, later ones queued. A press runs the
/// button's action and then closes its dialog; a tap on the backdrop closes
/// it too. The layer belongs to the current scene: a new scene builds a new
/// one, whose ids start again at 1.
///
///     auto* modal = ModalWindow::instance();
///     if (modal->HasWindow(id)) modal->Show(id, true);
///     else id = modal->Show("Some question", {{"Yes", onYes, -1}, {"No", nullptr, -1}});
class ModalWindow : public DialogLayer<ModalDialogObject> {
public:
    using DialogObject = ModalDialogObject;
    using DialogType = DebugWindows::DialogType;
    static constexpr const char* kLayerName = "Canvas Debug";
    static constexpr const char* kButtonTemplate = "DialogBoxButtonTemplate";
    static constexpr const char* kDialogTemplate = "DialogBoxTemplate";
    static constexpr int kSortingOrder = 1000;

    std::string ButtonTemplate = kButtonTemplate;
    std::string QuestionDialogTemplate = kDialogTemplate;

    /// The layer of the current scene, built when it has none; null (logged)
    /// without a running game.
    static ModalWindow* instance();

    /// Builds a dialog and shows (or queues) it. Its id, or -1 (logged) when
    /// the dialog templates are missing.
    int Show(const std::string& question, const std::vector<ButtonInfo>& buttons);
    using DialogLayer::Show;
    /// Builds a hidden dialog: its id, or -1 (logged) without the templates.
    int CreateDialogBox(const std::string& question, const std::vector<ButtonInfo>& buttons);

    void UpdateInputHandler(int resID) override;
    /// Replaces the dialog's backdrop actions (its closing one included).
    void SetBackgroundClick(int resID, std::vector<std::function<void()>> actions);
    /// Moves an object into the dialog, keeping its place on screen and its own scale.
    void MakePartOfDialog(int dialogID, engine::Object* part);
    /// The number of columns of the dialog's button grid, 1 to 9.
    void SetDialogLinesCount(int dialogID, int count);
    /// Makes the dialog's buttons of those ids pressable or not.
    void EnableButtons(int dialogID, bool flag, const std::vector<int>& buttons);
    /// The same by the button objects' names (a button's object carries its caption).
    void EnableDialogBoxButtons(engine::Object* QuestionDialog, bool flag, const std::vector<std::string>& buttonList);

protected:
    std::string TraceName(int id) const override;

private:
    static engine::Handle<ModalWindow> _instance;
};

}  // namespace Plonkar::DebugModule::DebugWindows
