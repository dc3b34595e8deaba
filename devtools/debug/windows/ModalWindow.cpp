/*
 * Runs the modal layer of the debug dialogs: it builds a dialog with its buttons, files it in
 * dialogMap under a new id and leaves showing and queueing to DialogLayer. Buttons and backdrop
 * both close a dialog through Show(id, false), which hides it but keeps it in the map, so the same
 * id can be shown again until the dialog is destroyed. The callbacks hold a handle to the layer
 * and an id, and look the dialog up when they run.
 */
#include "devtools/debug/windows/ModalWindow.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Text.h"
#include "devtools/debug/windows/DialogTemplates.h"

#include <algorithm>

namespace Plonkar::DebugModule::DebugWindows {

engine::Handle<ModalWindow> ModalWindow::_instance;

ModalWindow* ModalWindow::instance() { return LayerIn(_instance, kLayerName, kSortingOrder, true); }

int ModalWindow::Show(const std::string& question, const std::vector<ButtonInfo>& buttons) {
    const int id = CreateDialogBox(question, buttons);
    // Ids start at 1, so -1 from a failed build never reaches the queue.
    if (id > 0) Show(id, true);
    return id;
}

int ModalWindow::CreateDialogBox(const std::string& question, const std::vector<ButtonInfo>& buttons) {
    auto& templates = world().templates();
    // Checked before NewDialog, so that a missing button template neither uses up an id nor leaves
    // a dialog without buttons behind.
    if (!templates.Has(ButtonTemplate)) {
        engine::Log::Error("debug dialogs: the template \"" + ButtonTemplate + "\" is missing; no dialog was made");
        return -1;
    }
    int id = -1;
    engine::Object* dialog = NewDialog(QuestionDialogTemplate, question, id);
    if (!dialog) return -1;
    engine::Object* buttonPanel = FindDescendant(dialog, "ButtonPanel");

    DialogObject entry;
    // A button may outlive the layer; the handle then yields null and the press closes nothing.
    engine::Handle<ModalWindow> self(this);
    const auto close = [self, id] {
        if (auto* layer = self.Get()) layer->Show(id, false);
    };
    entry.BackgroundClickActionList.push_back(close);
    for (const ButtonInfo& info : buttons) {
        engine::Object* object = templates.Instantiate(ButtonTemplate);
        auto* button = object->GetComponent<engine::Button>();
        object->SetName(info.Name);
        if (auto* caption = FindDescendant(object, "Text"))
            if (auto* text = caption->GetComponent<engine::Text>()) text->text = info.Name;
        if (button) {
            // The button's action is added before close. If it shows another dialog, the backdrop
            // is still active, so that one is queued, and close then brings up the head of the
            // queue.
            if (info.OnClickEvent) button->onClick.AddListener(info.OnClickEvent);
            button->onClick.AddListener(close);
        }
        object->SetParent(buttonPanel ? buttonPanel : dialog, true);
        object->SetLocalScale({1, 1});
        // Two buttons that both have ID -1 appear in the grid, but EnableButtons with -1 reaches
        // just the later one.
        entry.ButtonList[info.ID] = button;
    }
    entry.Object = dialog;
    dialogMap[id] = std::move(entry);
    return id;
}

void ModalWindow::UpdateInputHandler(int resID) {
    auto* handler = inputHandler.Get();
    if (!handler || !Find(resID, "take the backdrop's tap")) return;
    engine::Handle<ModalWindow> self(this);
    handler->SetPointerUpAction([self, resID] {
        auto* layer = self.Get();
        if (!layer) return;
        auto it = layer->dialogMap.find(resID);
        if (it == layer->dialogMap.end()) return;
        // The list as it stands at the tap; an action may close the layer.
        const auto actions = it->second.BackgroundClickActionList;
        for (const auto& action : actions)
            if (action) action();
    });
}

// The backdrop reads the list at the tap, so a change counts even while the dialog is on screen.
// An empty list makes the tap do nothing.
void ModalWindow::SetBackgroundClick(int resID, std::vector<std::function<void()>> actions) {
    if (auto* dialog = Find(resID, "take backdrop actions")) dialog->BackgroundClickActionList = std::move(actions);
}

void ModalWindow::MakePartOfDialog(int dialogID, engine::Object* part) {
    auto* dialog = Find(dialogID, "take an object");
    engine::Object* object = dialog ? dialog->Object.Get() : nullptr;
    if (!object || !part) return;
    // Put back after the move, because keeping the place on screen under a new parent can change
    // the local scale.
    const engine::Vec2 scale = part->localScale();
    part->SetParent(object, true);
    part->SetLocalScale(scale);
}

void ModalWindow::SetDialogLinesCount(int dialogID, int count) {
    auto it = dialogMap.find(dialogID);
    engine::Object* object = it == dialogMap.end() ? nullptr : it->second.Object.Get();
    if (!object) {
        engine::Log::Info("can't find dialog with id:" + std::to_string(dialogID));
        return;
    }
    auto* grid = object->GetComponentInChildren<engine::GridLayoutGroup>(true);
    if (!grid) return;
    // A count of 0 becomes 1 and 12 becomes 9.
    grid->constraintCount = std::clamp(count, 1, 9);
    engine::Log::Info("find dialog with id:" + std::to_string(dialogID) + " and set lines count to " +
                      std::to_string(count));
}

void ModalWindow::EnableButtons(int dialogID, bool flag, const std::vector<int>& buttons) {
    auto* dialog = Find(dialogID, "enable buttons of");
    if (!dialog) return;
    for (int id : buttons)
        if (auto it = dialog->ButtonList.find(id); it != dialog->ButtonList.end())
            if (auto* button = it->second.Get()) button->interactable = flag;
}

// Looks at direct children of the button panel by name, so buttons sharing a caption all change,
// even where their ids collide in ButtonList.
void ModalWindow::EnableDialogBoxButtons(engine::Object* QuestionDialog, bool flag,
                                         const std::vector<std::string>& buttonList) {
    engine::Object* buttonPanel = FindDescendant(QuestionDialog, "ButtonPanel");
    if (!buttonPanel) return;
    for (engine::Object* child : buttonPanel->children()) {
        auto* button = child->GetComponent<engine::Button>();
        if (button && std::find(buttonList.begin(), buttonList.end(), child->name()) != buttonList.end())
            button->interactable = flag;
    }
}

std::string ModalWindow::TraceName(int id) const { return "DebugDialog_" + std::to_string(id); }

}  // namespace Plonkar::DebugModule::DebugWindows
