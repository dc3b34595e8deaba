/*
 * Shows debug messages that close by themselves after DuringTime seconds, one at a time, over a
 * backdrop whose tap does nothing.
 */
#include "devtools/debug/windows/PopUpWindow.h"

namespace Plonkar::DebugModule::DebugWindows {

engine::Handle<PopUpWindow> PopUpWindow::_instance;

PopUpWindow* PopUpWindow::instance() { return LayerIn(_instance, kLayerName, kSortingOrder, false); }

int PopUpWindow::CreateDialogBox(const std::string& question, float during) {
    int id = -1;
    engine::Object* dialog = NewDialog(QuestionDialogTemplate, question, id);
    if (!dialog) return -1;
    DialogObject entry;
    entry.DuringTime = during;
    entry.Object = dialog;
    dialogMap[id] = std::move(entry);
    return id;
}

int PopUpWindow::Show(const std::string& question, float delay) {
    const int id = CreateDialogBox(question, delay);
    if (id > 0) Show(id, true);
    return id;
}

void PopUpWindow::UpdateInputHandler(int) {
    if (auto* handler = inputHandler.Get()) handler->SetPointerUpAction([] {});
}

std::string PopUpWindow::TraceName(int id) const { return "DebugPopUp_" + std::to_string(id); }

// Called once the pop-up is really on screen, so time spent waiting in the queue does not shorten
// its display.
void PopUpWindow::OnShown(int id) { StartRoutine(hideGOAfter(id)); }

engine::Routine PopUpWindow::hideGOAfter(int _dialogID) {
    auto it = dialogMap.find(_dialogID);
    // Read before the wait, as the entry may be gone afterwards; Show with false then finds
    // nothing to close for that id.
    const double during = it == dialogMap.end() ? 0.0 : it->second.DuringTime;
    co_await engine::WaitSeconds(during);
    Show(_dialogID, false);
}

}  // namespace Plonkar::DebugModule::DebugWindows
